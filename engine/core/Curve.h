#pragma once
// Keyed curves: a value over time (or over any float input) through keys joined by cubic
// Hermite segments. The bicycle's steering limit against speed is one of these.
#include <initializer_list>
#include <vector>

namespace engine {

/// One key: `value` at `time`; tangents are slopes (value units per time unit) on the
/// left (`inTangent`) and right (`outTangent`) of the key. An infinite tangent holds the
/// left key's value across the segment (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; refused keys (see addKey) are left out.
    AnimationCurve(std::initializer_list<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1), flat beyond its ends.
    static AnimationCurve linear(float t0, float v0, float t1, float v1);

    /// Inserts a key in time order and returns its index; a non-finite time or a time that
    /// already has a key is refused with -1 and one log line.
    int addKey(const Keyframe& key);
    /// Keys sorted by time.
    const std::vector<Keyframe>& keys() const { return keys_; }

    /// Value at t: 0 with no keys, the end values outside the keyed range, the first key's
    /// value for NaN. Allocation-free.
    float evaluate(float t) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
