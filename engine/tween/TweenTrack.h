#pragma once
// What a tween writes: a value read and written through a getter and a setter. A track
// reads its start value when the tween starts (after its delay) and keeps it, so restarted
// loops and looping sequences replay from the same start. The kinds of track: a blend from
// start to end (ValueTrack) and an oscillation around the start (PunchTrack).
#include "engine/core/FreeBlocks.h"
#include "engine/core/Mathf.h"

#include <glm/glm.hpp>

#include <concepts>
#include <functional>
#include <utility>

namespace engine {

/// The value types a tween can animate: a number, a 2D/3D vector, an RGBA colour.
template <typename T>
concept TweenValue =
    std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4>;

class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    static void* operator new(std::size_t bytes) { return FreeBlocks::take(bytes); }
    static void operator delete(void* p) noexcept { FreeBlocks::give(p); }
    /// Reads the start value, the first time only.
    virtual void begin() = 0;
    /// Writes the value for `linear` progress 0..1 and its eased blend (which may overshoot).
    virtual void apply(float linear, float eased) = 0;
    /// Writes exactly the end value, or exactly the start value (a yoyo with an even loop count).
    virtual void finish(bool atStart) = 0;
    /// Writes the start value again when it has been read (a looping sequence restarts).
    virtual void restoreStart() = 0;
    /// Rounds in-between values to whole numbers (UI pixels).
    void setSnapping(bool snap) { snapping_ = snap; }

protected:
    template <TweenValue T>
    T snapped(T v) const {
        if (!snapping_) return v;
        if constexpr (std::same_as<T, float>) {
            return mathf::round(v);
        } else {
            for (int i = 0; i < T::length(); ++i) v[i] = mathf::round(v[i]);
            return v;
        }
    }

private:
    bool snapping_ = false;
};

/// Blends from the value at start to `end`.
template <TweenValue T>
class ValueTrack final : public TweenTrack {
public:
    ValueTrack(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}

    void begin() override {
        if (captured_) return;
        start_ = get_();
        captured_ = true;
    }
    void apply(float, float eased) override { set_(snapped(start_ + (end_ - start_) * eased)); }
    void finish(bool atStart) override { set_(atStart ? start_ : end_); }
    void restoreStart() override {
        if (captured_) set_(start_);
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_;
    bool captured_ = false;
};

/// Offset of a punch at linear progress t (0..1), as a fraction of the punch: `vibrato`
/// swings over the duration inside a linearly decaying envelope; swings against the punch
/// are scaled by `elasticity` (0: never crosses the start, 1: swings as far back as out).
/// Exactly 0 at t = 0 and t = 1.
float punchOffset(float t, int vibrato, float elasticity);

/// Oscillates around the value at start, towards `punch` first, and comes back to it.
template <TweenValue T>
class PunchTrack final : public TweenTrack {
public:
    PunchTrack(std::function<T()> get, std::function<void(T)> set, T punch, int vibrato, float elasticity)
        : get_(std::move(get)), set_(std::move(set)), punch_(punch), vibrato_(vibrato), elasticity_(elasticity) {}

    void begin() override {
        if (captured_) return;
        start_ = get_();
        captured_ = true;
    }
    void apply(float linear, float) override {
        set_(snapped(start_ + punch_ * punchOffset(linear, vibrato_, elasticity_)));
    }
    void finish(bool) override { set_(start_); }
    void restoreStart() override {
        if (captured_) set_(start_);
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T punch_;
    int vibrato_;
    float elasticity_;
    bool captured_ = false;
};

}  // namespace engine
