#pragma once
// One animation: after `delay` seconds it blends a value from what it reads at its start to
// an end value over `duration` seconds, shaped by an ease, then lands exactly on the end.
// Time is scaled (stands still at time scale 0) unless setUpdate(true) asks for unscaled
// time. The TweenManager owns every tween: code keeps a Tween& only while chaining its
// setup, and a Ref<Tween> to look at it later (it reads null once the manager frees it).
//
// A tween with a target dies quietly (no callbacks, no writes) once its target is destroyed,
// so unloading a scene under running animations is safe. A tween made during a frame starts
// advancing on the next frame. Tweens and their tracks live in FreeBlocks: once as many have
// run at once as run now (or TweenManager::reserve made room), making one allocates nothing.
#include "engine/core/FreeBlocks.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTrack.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Sequence;
class TweenManager;

enum class LoopType {
    Restart,  // every loop runs start -> end
    Yoyo,     // odd loops run back end -> start
};

class Tween : public Object {
public:
    /// A tween writing through `track` (null: a tween that only takes time); `duration` in s.
    Tween(Ref<Object> target, std::unique_ptr<TweenTrack> track, float duration);
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    ~Tween() override;
    static void* operator new(std::size_t bytes) { return FreeBlocks::take(bytes); }
    static void operator delete(void* p) noexcept { FreeBlocks::give(p); }

    // Setup: chain these before the tween starts.
    /// Seconds to wait before starting (the start value is read when the wait ends).
    Tween& setDelay(float seconds);
    /// Default OutQuad for tweens, Linear for sequences.
    Tween& setEase(Ease ease);
    /// Plays `loops` times (-1: forever; 0 reads as 1). Inside a sequence loops must be finite.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    /// true: runs on unscaled time (menus while the game is paused); false: scaled time.
    Tween& setUpdate(bool unscaled);
    /// Rounds every in-between value to whole numbers; the end value is written as given.
    Tween& setSnapping(bool snap = true);
    /// Called after every write, the last one included.
    Tween& onUpdate(std::function<void()> fn);
    /// Called once when the tween reaches its end (not when it is killed or its target dies).
    Tween& onComplete(std::function<void()> fn);

    // Control.
    /// Stops the tween; with `complete` it first jumps to its end and calls onComplete.
    void kill(bool complete = false);
    /// Jumps to the end: writes the end value, calls onUpdate and onComplete.
    void complete();

    // State.
    /// Neither complete nor killed.
    bool isActive() const { return !complete_ && !killed_; }
    bool isComplete() const { return complete_; }
    /// Its delay is over and it has written at least once.
    bool hasStarted() const { return started_; }
    bool isNested() const { return parent_ != nullptr; }
    bool isUnscaled() const { return unscaled_; }
    float delay() const { return delay_; }
    float duration() const { return duration_; }
    int loops() const { return loops_; }
    /// delay + duration × loops, in s; infinity for endless loops.
    double fullDuration() const;
    /// The target given at creation; null when none was given or it has been destroyed.
    Object* target() const { return target_.get(); }
    /// A target was given and has since been destroyed.
    bool targetLost() const { return hasTarget_ && !target_; }
    /// This tween (or, for a sequence, one of its tweens) animates `obj`.
    virtual bool targets(const Object& obj) const;

protected:
    /// Moves to `local` seconds after this tween was first advanced (its delay included).
    virtual void advanceTo(double local);
    /// Writes the end state at once (complete()).
    virtual void jumpToEnd();
    /// Back to before its start, writing the start value (a looping sequence restarts).
    virtual void rewind();

    /// Marks it complete and calls onComplete unless a callback killed it meanwhile.
    void finishWithCallbacks();
    void callOnUpdate();

    Ref<Object> target_;
    bool hasTarget_ = false;
    float delay_ = 0;
    float duration_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    bool unscaled_ = false;
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool firstAdvanced_ = false;  // setup is closed once the manager has advanced it
    Sequence* parent_ = nullptr;

private:
    friend class Sequence;
    friend class TweenManager;
    bool endsAtStart() const;

    std::unique_ptr<TweenTrack> track_;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
    double elapsed_ = 0;              // s of its own time base since the first advance
    std::uint64_t createdFrame_ = 0;  // the frame it was made in: it waits for the next one
};

}  // namespace engine
