#include "engine/core/Curve.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Cubic Hermite on one segment; tangents are slopes, so they are scaled by the segment length
// to become the basis' end derivatives with respect to the unit parameter.
float hermite(const Keyframe& k0, const Keyframe& k1, float t) {
    const float span = k1.time - k0.time;
    const float m0 = k0.outTangent * span;
    const float m1 = k1.inTangent * span;
    if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;
    const float s = (t - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.value + (s3 - 2.0f * s2 + s) * m0 + (-2.0f * s3 + 3.0f * s2) * k1.value +
           (s3 - s2) * m1;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    keys_.reserve(keys.size());
    for (const Keyframe& k : keys) addKey(k);
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

int AnimationCurve::addKey(const Keyframe& key) {
    if (!std::isfinite(key.time)) {
        logf("AnimationCurve: refused a key at non-finite time {}", key.time);
        return -1;
    }
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                     [](const Keyframe& k, float time) { return k.time < time; });
    if (at != keys_.end() && at->time == key.time) {
        logf("AnimationCurve: refused a second key at time {}", key.time);
        return -1;
    }
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

float AnimationCurve::evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (std::isnan(t) || t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // First key strictly after t; keys have distinct times, so its left neighbour starts the segment.
    const auto next =
        std::upper_bound(keys_.begin(), keys_.end(), t, [](float time, const Keyframe& k) { return time < k.time; });
    return hermite(*(next - 1), *next, t);
}

}  // namespace engine
