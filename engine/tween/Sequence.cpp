/*
 * Plays tweens and callbacks on one timeline, itself driven as a tween. The building calls take
 * each tween from the manager into items_, kept sorted by start, while length_ and lastAt_ track
 * where the next item may go; canAdd() ends building once playing has begun. advanceTo() then
 * turns elapsed time into a pass and a position, and playItemsTo() brings the items there, with
 * rewindItems() between passes. A callback may kill the sequence, so killed_ is checked after each
 * item.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kEndSlack = 1e-5;  // as for tweens: float frame times never sum exactly

double checkedAt(float s) { return std::isfinite(s) && s > 0 ? s : 0.0; }
}  // namespace

Sequence::Sequence(TweenManager& manager, Ref<Object> target)
    : Tween(std::move(target), nullptr, 0), manager_(manager) {
    ease_ = Ease::Linear;
    items_.reserve(8);
}

Sequence::~Sequence() = default;

Sequence& Sequence::append(Tween& t) {
    if (!canAdd(&t, "append")) return *this;
    // length_ is the furthest end so far, not the end of the last tween added: after a 1 s tween
    // and a 3 s one joined to it, this one starts at 3.
    place(length_, t);
    return *this;
}

Sequence& Sequence::join(Tween& t) {
    if (!canAdd(&t, "join")) return *this;
    // lastAt_ is the start of the last tween or callback placed. An interval leaves it unchanged,
    // so a tween joined after one starts beside the item before the interval.
    place(lastAt_, t);
    return *this;
}

Sequence& Sequence::insert(float atSeconds, Tween& t) {
    if (!canAdd(&t, "insert")) return *this;
    place(checkedAt(atSeconds), t);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    if (canAdd(nullptr, "appendCallback")) placeCallback(length_, std::move(fn));
    return *this;
}

Sequence& Sequence::insertCallback(float atSeconds, std::function<void()> fn) {
    if (canAdd(nullptr, "insertCallback")) placeCallback(checkedAt(atSeconds), std::move(fn));
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (canAdd(nullptr, "appendInterval")) length_ += checkedAt(seconds);
    return *this;
}

Sequence& Sequence::setDelay(float seconds) {
    Tween::setDelay(seconds);
    return *this;
}
Sequence& Sequence::setLoops(int loops) {
    Tween::setLoops(loops, LoopType::Restart);
    return *this;
}
Sequence& Sequence::setUpdate(bool unscaled) {
    Tween::setUpdate(unscaled);
    return *this;
}
Sequence& Sequence::onUpdate(std::function<void()> fn) {
    Tween::onUpdate(std::move(fn));
    return *this;
}
Sequence& Sequence::onComplete(std::function<void()> fn) {
    Tween::onComplete(std::move(fn));
    return *this;
}

bool Sequence::canAdd(const Tween* t, const char* what) const {
    const char* why = nullptr;
    if (firstAdvanced_ || started_) why = "the sequence is already running";
    else if (!isActive()) why = "the sequence is over";
    else if (t == this) why = "a sequence cannot hold itself";
    else if (t && (t->isNested() || t->firstAdvanced_ || !t->isActive())) why = "the tween is running or taken";
    if (!why) return true;
    logf("Sequence::{}: refused, {}", what, why);
    return false;
}

void Sequence::place(double at, Tween& t) {
    // From here the sequence owns the tween; on a null result the timeline stays as it was.
    std::unique_ptr<Tween> owned = manager_.release(t);
    if (!owned) {
        logLine("Sequence: refused a tween its manager does not hold");
        return;
    }
    if (owned->loops_ < 0) {
        logLine("Sequence: an endless tween inside a sequence plays once");
        owned->loops_ = 1;
    }
    owned->parent_ = this;
    lastAt_ = at;
    length_ = std::max(length_, at + owned->fullDuration());
    Item item;
    item.tween = std::move(owned);
    item.at = at;
    addItem(std::move(item));
}

void Sequence::placeCallback(double at, std::function<void()> fn) {
    lastAt_ = at;
    length_ = std::max(length_, at);
    Item item;
    item.callback = std::move(fn);
    item.at = at;
    addItem(std::move(item));
}

void Sequence::addItem(Item item) {
    // Items that start together keep their order of addition: a tween appended after a
    // callback at the same time sees what the callback did.
    auto at = std::upper_bound(items_.begin(), items_.end(), item.at, [](double a, const Item& i) { return a < i.at; });
    items_.insert(at, std::move(item));
}

bool Sequence::targets(const Object& obj) const {
    if (Tween::targets(obj)) return true;
    for (const Item& i : items_)
        if (i.tween && i.tween->isActive() && i.tween->targets(obj)) return true;
    return false;
}

bool Sequence::usable(Tween& t) {
    if (!t.isActive()) return false;
    if (t.targetLost()) {
        t.killed_ = true;  // dies quietly: its target is gone
        return false;
    }
    return true;
}

bool Sequence::playItemsTo(double pos) {
    for (Item& item : items_) {
        if (item.tween) {
            // The item gets time relative to its own start, negative while that start lies ahead.
            if (usable(*item.tween)) item.tween->advanceTo(pos - item.at);
        } else if (!item.fired && pos >= item.at - kEndSlack) {
            // Marked before the call, so the callback runs once per pass; rewindItems() clears the
            // mark.
            item.fired = true;
            if (item.callback) item.callback();
        }
        if (killed_) return false;
    }
    return true;
}

void Sequence::rewindItems() {
    // Latest first, so that where several tweens write one value the earliest start wins.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        it->fired = false;
        if (it->tween && !it->tween->killed_ && !it->tween->targetLost()) it->tween->rewind();
    }
}

void Sequence::advanceTo(double local) {
    if (!isActive() || local < delay_) return;
    started_ = true;
    const double t = local - delay_;
    const double d = length_;
    // A sequence of no length is done at once, whatever its loop count, which also keeps zero out
    // of the division below.
    const bool done = d <= 0 || (loops_ > 0 && t >= d * loops_ - kEndSlack);
    // When done, the last pass is held at its end instead of a new one opening: with d = 2 and 3
    // loops, t = 3.5 gives pass 1 at 1.5, and t = 6 gives pass 2 at 2.
    const long loop = d <= 0 ? 0 : done ? loops_ - 1 : static_cast<long>(std::floor(t / d));
    while (loop_ < loop) {  // finish the passes this frame stepped over, then restart
        if (!playItemsTo(d)) return;
        rewindItems();
        ++loop_;
    }
    double pos = done ? d : t - static_cast<double>(loop) * d;
    // The ease bends the playhead of the whole pass, and the clamp keeps overshooting curves
    // inside it: InQuad at 1 s of 2 gives 0.25, so the items are played to 0.5 s.
    if (ease_ != Ease::Linear && d > 0) pos = d * std::clamp(applyEase(ease_, static_cast<float>(pos / d)), 0.f, 1.f);
    if (!playItemsTo(pos)) return;
    callOnUpdate();
    if (done && !killed_) finishWithCallbacks();
}

// Finishes the current pass only; loops still to come are not played. If an item's callback kills
// the sequence, it returns without completing.
void Sequence::jumpToEnd() {
    started_ = true;
    for (Item& item : items_) {
        if (item.tween) {
            if (usable(*item.tween)) item.tween->jumpToEnd();
        } else if (!item.fired) {
            item.fired = true;
            if (item.callback) item.callback();
        }
        if (killed_) return;
    }
    complete_ = true;
    callOnUpdate();
    finishWithCallbacks();
}

// Returns to the first pass, with the delay ahead again, so that an enclosing sequence can replay
// this one.
void Sequence::rewind() {
    rewindItems();
    loop_ = 0;
    started_ = false;
    complete_ = false;
}

}  // namespace engine
