/*
 * Moves one animation along its own clock and writes the result through its track. advanceTo()
 * waits out the delay, has the track read its start value, then either writes an in-between value
 * or hands over to jumpToEnd(), which complete() also uses. After a kill or the end, both return
 * without writing. rewind() clears the started and complete flags so that the same tween can play
 * again.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
// Frame times are floats that rarely sum to a tween's duration exactly; a tween is over
// once it is within this of its end, so that 51 frames of 1/60 s finish 0.85 s.
constexpr double kEndSlack = 1e-5;

float checkedSeconds(float s, const char* what) {
    if (std::isfinite(s) && s >= 0) return s;
    logf("tween: {} of {} s refused; using 0", what, s);
    return 0;
}
}  // namespace

Tween::Tween(Ref<Object> target, std::unique_ptr<TweenTrack> track, float duration)
    : Object(std::allocate_shared<Anchor>(FreeBlocks::Allocator<Anchor>{})),
      target_(std::move(target)),
      duration_(checkedSeconds(duration, "duration")),
      track_(std::move(track)) {
    // Kept apart from target_, which reads null both when no target was given and when it has
    // died; targetLost() has to tell the two apart.
    hasTarget_ = static_cast<bool>(target_);
}

Tween::~Tween() = default;

Tween& Tween::setDelay(float seconds) {
    delay_ = checkedSeconds(seconds, "delay");
    return *this;
}

Tween& Tween::setEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    // 0 becomes 1 and every negative count -1, so the rest of the code can take loops_ > 0 to mean
    // a finite tween.
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
    return *this;
}

Tween& Tween::setUpdate(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::setSnapping(bool snap) {
    if (track_) track_->setSnapping(snap);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}

void Tween::kill(bool complete) {
    // Has to come before the flag: once killed_ is set, complete() returns at once.
    if (complete) this->complete();
    killed_ = true;
}

void Tween::complete() {
    if (!isActive() || targetLost()) return;
    jumpToEnd();
}

double Tween::fullDuration() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay_) + static_cast<double>(duration_) * loops_;
}

bool Tween::targets(const Object& obj) const { return target_.get() == &obj; }

bool Tween::endsAtStart() const { return loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0; }

void Tween::advanceTo(double local) {
    if (!isActive() || local < delay_) return;
    if (!started_) {
        started_ = true;
        if (track_) track_->begin();
    }
    const double t = local - delay_;
    const double d = duration_;
    // Three loops of 0.5 s end from t = 1.49999 on. A zero duration ends here even with endless
    // loops, which keeps the divisions below off zero.
    if (d <= 0 || (loops_ > 0 && t >= d * loops_ - kEndSlack)) {
        jumpToEnd();
        return;
    }
    const double loop = std::floor(t / d);
    float linear = static_cast<float>((t - loop * d) / d);
    // With d = 0.5 and t = 0.6, loop is 1 and linear 0.2, flipped to 0.8. Flipping before the ease
    // makes the way back retrace the same curve.
    if (loopType_ == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) linear = 1 - linear;
    if (track_) track_->apply(linear, applyEase(ease_, linear));
    callOnUpdate();
}

void Tween::jumpToEnd() {
    // Reached unstarted when completed during the delay: the start value is still read, as an even
    // yoyo has to write it back.
    if (!started_) {
        started_ = true;
        if (track_) track_->begin();
    }
    if (track_) track_->finish(endsAtStart());
    complete_ = true;  // before the callbacks: a re-entrant complete() is then a no-op
    callOnUpdate();
    finishWithCallbacks();
}

void Tween::rewind() {
    if (track_ && started_) track_->restoreStart();
    started_ = false;
    complete_ = false;
}

void Tween::callOnUpdate() {
    if (onUpdate_ && !killed_) onUpdate_();
}

void Tween::finishWithCallbacks() {
    complete_ = true;
    if (onComplete_ && !killed_) onComplete_();
}

}  // namespace engine
