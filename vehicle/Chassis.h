#pragma once
// The bicycle as a machine: a rigid body on two wheel colliders, driven the same way whoever
// rides it. The player's bicycle (bike::bicycle_code) and every opponent's (opponents::EnemyMover)
// own one and hand it, every physics step, their parts, their riding values, the control hub's
// commands and the effects gathered for the step (DriveModifiers). The step then:
//
//   1. applies the effects that act before anything else: a hold (which ends the step), a cut
//      of the motor torques, a thrust along the bicycle;
//   2. turns the wheel meshes (spin with the wheel's rpm, heading with its steer angle);
//   3. measures the speed once: the air resistance grows with it (drag = speed / 210 × airRes,
//      angular drag = speed / 20 + 7, left alone after a crash), bikeSpeed is it in whole km/h,
//      and the front tyre's force point comes down with it (1 mm per km/h, not below 1 mm);
//   4. pedals: a motor torque on the rear wheel proportional to the throttle (a token one on the
//      front), a fixed 1.2 × power with the angular drag at 20 above 0.9, or, in reverse gear,
//      speed × 50 − half the power; the power is the owner's pedalling torque × the effects' factor;
//   5. brakes the rear wheel with half the brake power (and raises the front force point);
//   6. reads the steering limit (20 degrees standing, 1 at 100, cubic in between);
//   7. shifts the centre of mass with the rider's weight and lets a coasting bicycle roll free;
//      the centre of mass is written only when it moves (each write rebuilds the body);
//   8. takes the rear wheel's torque off a crashed bicycle, eases the front wheel towards its
//      steer angle and turns the handlebar with it.
//
// The player's bicycle and the opponents' have always differed in a few places; ChassisRules
// keeps each as it was (see there). Torques are left as they are wherever a step does not
// rewrite them: with the throttle closed and the brake held, the last pedalling torques stay.
//
// Units: m, s (dt is the physics step), degrees, km/h (bikeSpeed), N·m (torques).
#include "vehicle/DriveModifiers.h"

#include <glm/glm.hpp>

namespace engine {
class AnimationCurve;
class Rigidbody;
class Transform;
class WheelCollider;
}  // namespace engine

namespace vehicle {

/// The colour a wheel's material shows: black rolling, green pedalling, red braking.
enum class WheelTint { Black, Green, Red };

/// The differences between the player's bicycle and the opponents'.
struct ChassisRules {
    /// The steering limit is read at the speed in whole mph (player) or at bikeSpeed in km/h
    /// (opponent: the value is only shown, it does not limit the opponent's steering).
    bool steeringLimitInMph = true;
    /// Opponent: the drive torques are written every step, at zero throttle and after a crash
    /// too (only the full-pedalling case waits for an upright bicycle). Player: only while the
    /// throttle is open and the bicycle is up; otherwise the last torques stay.
    bool driveEveryStep = false;
    /// Player: the steer command is a share (-1 .. 1) of the steering limit, and a released
    /// command or a crash centres the wheel at once. Opponent: the command is the steer angle
    /// itself, in degrees, eased towards whatever happens.
    bool steerByLimit = true;
    float steerRate = 10;  // the share of the way to the target covered per second
    /// Opponent: the handlebar follows the fork every step, before the wheel's steer angle
    /// moves, and keeps the fork's roll (the z of its rotation quaternion, as an angle). Player:
    /// it turns only while steering, after the wheel moved, with no roll of its own.
    bool handlebarEveryStep = false;

    static ChassisRules player() { return {}; }
    static ChassisRules opponent() { return {false, true, false, 5, true}; }
};

/// The owner's parts, for one step. Body and wheels must be there; marker and handlebar may not.
struct ChassisParts {
    engine::Rigidbody* body = nullptr;
    engine::WheelCollider* front = nullptr;
    engine::WheelCollider* rear = nullptr;
    engine::Transform* marker = nullptr;  // the centre-of-mass marker, a child of the bicycle
    engine::Transform* handlebar = nullptr;
};

/// The owner's riding values (its editable fields), read afresh every step.
struct ChassisSettings {
    float normalCoM = 0;  // the centre of mass's riding height, m
    float airRes = 0;
    float frontWheelAPD = 0;  // the front tyre's force point standing still, m
    float legsPower = 0;      // the pedalling torque before the effects' factor, N·m
    float brakePower = 0;     // the rear brake applies half of it, N·m
    bool crashed = false;     // no pedalling, braking or steering (per the rules), no drag updates
    const engine::AnimationCurve* steeringLimit = nullptr;  // degrees against speed
};

/// The control hub's values for one step.
struct DriveCommand {
    float throttle = 0;    // above 0 pedals, 0 coasts (with the brake off), below 0 rolls free
    float steer = 0;       // see ChassisRules::steerByLimit
    float frontDrive = 0;  // the front wheel's token torque per unit of throttle (tap_factor)
    bool brake = false;
    bool stunt = false;         // a stunt is in progress: no coasting, no re-centring
    float massShiftAlong = 0;   // the rider's weight, -1 (back) .. 1 (forward)
    float massShiftAcross = 0;  // -1 (left) .. 1 (right)
};

/// Everything one step works with.
struct ChassisStep {
    ChassisParts parts;
    ChassisSettings settings;
    DriveCommand command;
    DriveModifiers modifiers;
    float dt = 0;
};

/// What a step measured and shows; left out when a hold ended the step.
struct ChassisReadings {
    bool driven = false;
    float bikeSpeed = 0;          // km/h, a whole number
    float tempMaxWheelAngle = 0;  // the steering limit, degrees
    WheelTint frontWheelTint = WheelTint::Black;
    WheelTint rearWheelTint = WheelTint::Black;
};

class Chassis {
public:
    static constexpr float stopBrakeTorque = 1000;  // N·m on each wheel of a held bicycle

    explicit Chassis(const ChassisRules& rules) : rules_(rules) {}

    const ChassisRules& rules() const { return rules_; }

    /// Before the first step: the body's centre of mass to (marker x, normalCoM, marker z),
    /// keeping its inertia (so moving it does not change how the bicycle turns), and its pose
    /// smoothed on screen between steps.
    static void settle(engine::Rigidbody& body, const engine::Transform* marker, float normalCoM);

    /// One physics step. `tmpMassShift` is the rider's fore-aft shift of the marker (local z),
    /// kept by the owner between steps.
    ChassisReadings step(const ChassisStep& s, float& tmpMassShift) const;

    /// Writes the body's centre of mass only when it moves: each write rebuilds the body.
    static void placeCentreOfMass(engine::Rigidbody& body, const glm::vec3& local);

private:
    bool hold(const ChassisStep& s, float tmpMassShift) const;
    static void push(const ChassisStep& s);
    static void spinWheelMesh(engine::WheelCollider& wheel, float dt);
    void pedal(const ChassisStep& s, ChassisReadings& r) const;
    static void brake(const ChassisStep& s, ChassisReadings& r);
    float steeringLimit(const ChassisStep& s, float speed, float bikeSpeed) const;
    static void shiftWeight(const ChassisStep& s, float& tmpMassShift);
    static void coastAndRecentre(const ChassisStep& s, float& tmpMassShift);
    void steer(const ChassisStep& s, const ChassisReadings& r) const;
    void turnHandlebar(const ChassisParts& p) const;
    static void setAllTorques(const ChassisParts& p, float motor, float brake);
    static glm::vec3 restingCentre(const ChassisStep& s, float z);

    ChassisRules rules_;
};

}  // namespace vehicle
