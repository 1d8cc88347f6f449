#pragma once
// Runs every tween and sequence. The engine advances them once a frame, after routines and
// before lateUpdate, on scaled or unscaled time as each asks. The manager owns them all;
// finished and killed ones are freed at the end of the tween phase (never while the list
// is being walked), and advancing allocates nothing.
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTrack.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class TweenManager {
public:
    TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    /// Blends what `get` reads at the start to `end` over `duration` s, writing through `set`.
    /// `target` is the object animated: the tween dies with it, and kill(target) finds it.
    template <TweenValue T>
    Tween& to(Ref<Object> target, std::type_identity_t<std::function<T()>> get,
              std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
        if (!get || !set) return refused("to");
        return add(std::make_unique<Tween>(
            std::move(target), std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), end), duration));
    }

    /// Swings the value towards start + `punch` and back `vibrato` times over `duration` s,
    /// ending exactly on the start value; `elasticity` 0..1 scales the swings past the start.
    template <TweenValue T>
    Tween& punch(Ref<Object> target, std::type_identity_t<std::function<T()>> get,
                 std::type_identity_t<std::function<void(T)>> set, T punch, float duration, int vibrato = 10,
                 float elasticity = 1) {
        if (!get || !set) return refused("punch");
        auto track = std::make_unique<PunchTrack<T>>(std::move(get), std::move(set), punch, vibrato, elasticity);
        return add(std::make_unique<Tween>(std::move(target), std::move(track), duration));
    }

    /// An empty sequence; with a target, all of it dies with that object.
    Sequence& sequence(Ref<Object> target = {});

    /// Advances tweens by this frame's scaled and unscaled time, in s. Tweens made during
    /// the current frame wait for the next one.
    void advance(float dt, float unscaledDt);
    /// Stops every running animation at once: no more writes, no callbacks.
    void killAll();
    /// Stops the tweens and sequences animating `target`; with `complete` they first jump
    /// to their end (end values written, onComplete called). Returns how many stopped.
    int kill(const Object& target, bool complete = false);
    /// True while a tween or sequence animating `target` is still running.
    bool isTweening(const Object& target) const;
    /// Tweens and sequences that are still running (a sequence counts once).
    int activeCount() const;

    /// Makes room for `count` more tweens (of any kind but sequences) to run at once without
    /// taking heap memory.
    void reserve(std::size_t count);

    /// Hands `t` over to a sequence; null when this manager does not hold it.
    std::unique_ptr<Tween> release(Tween& t);

private:
    Tween& add(std::unique_ptr<Tween> t);
    Tween& refused(const char* what);
    std::uint64_t currentFrame() const;
    void compact();

    std::vector<std::unique_ptr<Tween>> tweens_;  // top-level ones; null slots were handed over
    std::uint64_t ownFrames_ = 0;                 // frame count when no engine runs
    bool walking_ = false;
};

}  // namespace engine
