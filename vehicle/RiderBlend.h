#pragma once
// How a rider's animation follows its bicycle's controls, the same for the player's rider and
// the opponents': the lean from the steering and the sideways weight shift, the pedalling
// blend from the drive input and the fore-aft weight shift, each moving at its rate and
// stopping at the input, and both returning to neutral once the inputs are released.
//
// The return is the rider's own: a lean above 0 is brought down by its rate, then one below 0
// brought up, both in the same frame, so it settles within one frame's step of 0 rather than
// exactly on it.
namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace vehicle {

struct RiderInputs {
    float steer = 0;         // H: -1 .. 1
    float drive = 0;         // V: above 0 pedals
    float sideShift = 0;     // MH: lateral weight shift
    float foreAftShift = 0;  // MV: longitudinal weight shift
};

struct RiderRates {
    float lean = 8;       // per second, from the steering
    float move = 3;       // per second, from the drive and the fore-aft shift
    float shiftLean = 6;  // per second, from the sideways shift
    float leanBack = 6;   // per second, the lean's return
    float moveBack = 2;   // per second, the blend's return
};

struct RiderBlend {
    float lean = 0;       // the "lean" parameter, -1 .. 1
    float moveAlong = 0;  // the "moveAlong" parameter, -1 .. 1

    /// One frame of `dt` seconds; sends what changed to `animator` (may be null).
    void follow(const RiderInputs& in, const RiderRates& rates, float dt, engine::Animator* animator);
};

/// The body's speed as the rider reads it: km/h to one decimal (|v| × 36 to the nearest whole
/// number, halves to even, then × 0.1). 0 without a body.
float riderSpeedKmh(const engine::Rigidbody* body);

}  // namespace vehicle
