/*
 * Computes the damped swing that PunchTrack scales by its punch and adds to the start value.
 */
#include "engine/tween/TweenTrack.h"

#include <algorithm>
#include <cmath>

namespace engine {

float punchOffset(float t, int vibrato, float elasticity) {
    // Written as a negation so that a NaN `t` also gives 0.
    if (!(t > 0) || t >= 1) return 0;
    constexpr float kPi = 3.14159265358979f;
    const int swings = std::max(1, vibrato);
    const float wave = std::sin(kPi * static_cast<float>(swings) * t);
    const float back = std::isfinite(elasticity) ? std::clamp(elasticity, 0.f, 1.f) : 1.f;
    // With 2 swings and elasticity 0.5, t = 0.25 gives 1 * 0.75 = 0.75 and t = 0.75 gives -1 * 0.5
    // * 0.25 = -0.125.
    return (wave >= 0 ? wave : wave * back) * (1 - t);
}

}  // namespace engine
