#pragma once
// What the effects acting on a bicycle do to one step of its drive. The bicycle's owner gathers
// them afresh every physics step, in one place, from whatever holds them: the nitro and the
// booster, the reverse gear, a swipe brake, a finished race; the power-ups and wear add to the
// same record. The chassis applies the result in its step (Chassis::step). A plain value that
// lives on the stack: gathering and applying allocate nothing.
//
// Effects combine: power factors multiply, thrusts add, the flags hold if any effect sets them,
// and the strongest hold wins.
#include <cstdint>

namespace vehicle {

/// An effect that stops the drive for the step (strongest last).
enum class Hold : std::uint8_t {
    None,
    /// Both brakes at Chassis::stopBrakeTorque and no motor torque; nothing else is driven (a
    /// finished opponent).
    Brakes,
    /// Every torque off, the centre of mass at rest and the velocity zeroed (the player's bicycle
    /// once the race is over).
    Still,
};

struct DriveModifiers {
    float power = 1;        // × the pedalling torque (the booster's 5, a slow-down's 0.25, wear)
    float thrust = 0;       // m/s² along the bicycle's forward axis, for this step (the nitro, a sprint)
    bool reverse = false;   // the reverse gear: pedalling drives the rear wheel backwards
    bool cutMotor = false;  // both motor torques drop to zero before pedalling (a swipe brake)
    Hold hold = Hold::None;

    void scalePower(float factor) { power *= factor; }
    void push(float acceleration) { thrust += acceleration; }
    void holdWith(Hold h) {
        if (h > hold) hold = h;
    }
};

}  // namespace vehicle
