#pragma once
// The opponent's throttle driver: raises the drive input at 0.6 a second up to a cap and drops
// it to zero while the opponent brakes or avoids something.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <vector>

namespace engine {
class Transform;
class WheelCollider;
}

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
    float maxMotorTorque = 0.5f;  // the throttle cap
    float maxSpeed = 0.5f;
    bool inbrakepoint = false;

    void awake() override;
    void onDestroy() override;
    void update() override;

private:
    engine::Subscription clock_;
    bool clockRunning_ = false;  // the race clock of the scene's mode controller runs
};

} // namespace opponents
