/*
 * Steps two animation blends on from the values the last frame left, sends the ones that were
 * stepped to the animator, and turns a body's velocity into a rounded speed.
 */
#include "vehicle/RiderBlend.h"

#include "engine/animation/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace vehicle {

namespace {
// Towards an input below 0 (down to -1) or above 0 (up to 1) at `rate`, not past the input.
bool towards(float& value, float input, float rate, float dt) {
    if (input < 0 && value > -1) {
        value = std::max(value - rate * dt, input);
        return true;
    }
    if (input > 0 && value < 1) {
        value = std::min(value + rate * dt, input);
        return true;
    }
    return false;
}

// With a step of 0.12, a value of 0.05 drops to -0.07 and is raised to 0.05 again in the same
// call, so a change is still reported; a value of exactly 0 reports none.
bool backToNeutral(float& value, float rate, float dt) {
    bool changed = false;
    if (value > 0) {
        value -= rate * dt;
        changed = true;
    }
    if (value < 0) {
        value += rate * dt;
        changed = true;
    }
    return changed;
}
}  // namespace

void RiderBlend::follow(const RiderInputs& in, const RiderRates& rates, float dt, engine::Animator* animator) {
    bool leanSent = towards(lean, in.steer, rates.lean, dt);
    bool moveSent = towards(moveAlong, in.drive, rates.move, dt);
    leanSent |= towards(lean, in.sideShift, rates.shiftLean, dt);
    moveSent |= towards(moveAlong, in.foreAftShift, rates.move, dt);
    // The return waits for both inputs to be 0, so a held shift keeps the lean after the steering
    // is released.
    if (in.steer == 0 && in.sideShift == 0) leanSent |= backToNeutral(lean, rates.leanBack, dt);
    if (in.drive == 0 && in.foreAftShift == 0) moveSent |= backToNeutral(moveAlong, rates.moveBack, dt);
    if (!animator) return;
    if (leanSent) animator->setFloat("lean", lean);
    if (moveSent) animator->setFloat("moveAlong", moveAlong);
}

float riderSpeedKmh(const engine::Rigidbody* body) {
    if (!body) return 0.f;
    // 36 is 3.6 × 10: 2.53 m/s gives 91.08, rounds to 91 and reads 9.1.
    return static_cast<float>(engine::mathf::roundToInt(glm::length(body->velocity()) * 36.f)) * 0.1f;
}

}  // namespace vehicle
