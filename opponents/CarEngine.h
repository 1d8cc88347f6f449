#pragma once
// The opponent's throttle driver, the one writer of its hub's drive input and brake flag. Every
// frame it raises the drive input at 0.6 a second up to a cap and drops it to zero while the
// opponent brakes or avoids something. Within each physics step the bicycle asks it, once its
// sensors have looked and it has steered, to answer what they saw (afterSensing): brake while
// something is in the way, and slow to a tenth of the drive in turns sharper than 5 degrees.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <vector>

namespace engine {
class Transform;
class WheelCollider;
}  // namespace engine

namespace opponents {

class EnemyControlHub;
class EnemyMover;

class CarEngine : public engine::Behaviour {
public:
    float maxSteerAngle = 45;
    engine::Ref<engine::WheelCollider> wheelFront, wheelBack;
    std::vector<engine::Ref<engine::Transform>> nodes;
    int currentNode = 0;
    engine::Ref<EnemyMover> linkToBike;
    engine::Ref<engine::Transform> wheelBar;
    engine::Ref<engine::GameObject> ctrlHub;
    engine::Ref<EnemyControlHub> outsideEnemyControls;
    float maxMotorTorque = 0.5f;                      // the throttle cap
    static constexpr float sharpTurnAngle = 5;        // degrees of steering beyond which ...
    static constexpr float sharpTurnThrottle = 0.1f;  // ... the drive input is cut to this
    float maxSpeed = 0.5f;
    bool inbrakepoint = false;

    void awake() override;
    void onDestroy() override;
    void update() override;
    /// The bicycle's sensor pass and steering are done for this step. `sawSomething`: a ray hit
    /// something, so the bicycle's `avoiding` says whether to brake; otherwise the brake stays.
    void afterSensing(bool sawSomething);

private:
    engine::Subscription clock_;
    bool clockRunning_ = false;  // the race clock of the scene's mode controller runs
};

}  // namespace opponents
