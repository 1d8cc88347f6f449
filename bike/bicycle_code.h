#pragma once
// The player's bicycle as a physical machine. Every physics step it turns the control hub
// on "gameScenario" into wheel torques, a steer angle and a centre-of-mass position, grows
// the air resistance with speed, measures the speed into bikeSpeed and keeps the visible
// wheels turning with the wheel colliders. It drives only while the race is in play; once
// the race is over it holds the bicycle still every step.
//
// Pedalling is a motor torque on the rear wheel (and a token one on the front); braking is
// the rear wheel's brake; steering is the front collider's steer angle, limited by a curve
// of speed; the rider's body is imitated by moving the centre of mass. Units: N·m, degrees,
// km/h (bikeSpeed), mph (the steering curve's input), one physics step of 0.02 s.
#include "engine/core/Behaviour.h"
#include "engine/core/Curve.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
class WheelCollider;
struct Collision;
}

namespace bike {

class controlHub;
class pedalControls;

/// The colour a wheel's material shows: black rolling, green pedalling, red braking.
/// (What the renderer paints on the wheel mesh; kept here until wheel materials exist.)
enum class WheelTint { Black, Green, Red };

class bicycle_code : public engine::Behaviour {
public:
    engine::Ref<engine::WheelCollider> coll_frontWheel, coll_rearWheel;  // first child: the wheel mesh
    engine::Ref<engine::GameObject> meshFrontWheel, meshRearWheel;
    float tmpMassShift = 0;  // fore-aft shift of the CoM marker, local z, m
    bool crashed = false;    // no pedalling, braking or steering while true
    engine::Ref<engine::Transform> CoM;  // centre-of-mass marker, a child of the bicycle
    float normalCoM = 0;                 // resting local height of the marker, m (negative: below the contacts)
    engine::Ref<engine::Transform> steeringWheel;  // the handlebar
    /// Most steer angle, degrees, against speed in mph: 20 standing, 1 at 100 and above.
    engine::AnimationCurve wheelbarRestrictCurve{{0.f, 20.f, 0.f, 0.f}, {100.f, 1.f, 0.f, 0.f}};
    float tempMaxWheelAngle = 0;  // the curve's value in the last step, degrees
    float frontBrakePower = 0;    // N·m; the rear brake applies half of it
    float LegsPower = 0;          // pedalling torque now, N·m (the nitro and items change it)
    float power_factor = 20;      // profile pedalling stat -> LegsPower
    float brake_factor = 30;      // profile brake stat -> frontBrakePower
    float airRes = 0;             // air resistance coefficient (drag = |v| / 210 × airRes)
    engine::Ref<engine::GameObject> ctrlHub;
    engine::Ref<controlHub> outsideControls;
    float frontWheelAPD = 0;  // the front wheel's force application point distance as built, m
    engine::Ref<engine::GameObject> pedals;  // the crank, carrying pedalControls
    engine::Ref<pedalControls> linkToStunt;
    WheelTint frontWheelTint = WheelTint::Black;
    WheelTint rearWheelTint = WheelTint::Black;
    engine::Ref<engine::Rigidbody> rbPlayer;
    float currentLegsPower = 0;  // un-boosted pedalling torque, the restore value of LegsPower

    /// The player's speed, km/h, a whole number; written every physics step in play.
    static float bikeSpeed;
    /// Reverse gear engaged (written by the player's controls).
    static bool isReverseOn;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    /// LegsPower × 5.
    void BoostCycle();
    /// LegsPower back to currentLegsPower.
    void MakeCycleBoosterFree();
    /// Writes "nitro booster Called" to the log; nothing else.
    void callBooster();

private:
    void drive(float dt);
    void holdStill();
    void pedal(float v);
    void brake();
    void steer(float h, float dt);
    void shiftWeight();
    void coastAndRecentre(float v);
    void setAllTorques(float motor, float brake);
    /// Writes the body's centre of mass only when it moves (a write rebuilds the body).
    void applyCenterOfMass(const glm::vec3& local);
    glm::vec3 restingCenterOfMass(float z) const;
    bool stuntInProgress() const;
    static void spinWheelMesh(engine::WheelCollider& wheel, float dt);
};

} // namespace bike
