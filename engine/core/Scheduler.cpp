#include "engine/core/Scheduler.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
const TimeState& now() { return Engine::current().timeState(); }
}  // namespace

WaitAwaiter seconds(double s) {
    const auto& t = now();
    return {{RoutineWait::Kind::Scaled, t.time + s, t.frameCount, {}}};
}
WaitAwaiter realtimeSeconds(double s) {
    const auto& t = now();
    return {{RoutineWait::Kind::Realtime, t.realtimeSinceStartup + s, t.frameCount, {}}};
}
WaitAwaiter nextFrame() { return {{RoutineWait::Kind::NextFrame, 0, now().frameCount, {}}}; }
WaitAwaiter until(std::function<bool()> pred) {
    return {{RoutineWait::Kind::Until, 0, now().frameCount, std::move(pred)}};
}

// Room for the routines and timed calls a busy scene runs at once, so starting one allocates
// nothing.
Scheduler::Scheduler() {
    routines_.reserve(128);
    timed_.reserve(128);
}

Scheduler::~Scheduler() { clear(); }

RoutineHandle Scheduler::start(Behaviour& owner, Routine r, std::string name) {
    if (!r.valid()) return 0;
    const RoutineHandle id = ++nextId_;
    routines_.push_back({id, &owner, std::move(name), r.release()});
    ++passDepth_;  // the first segment may start or stop routines; keep entries in place
    step(routines_.size() - 1);
    --passDepth_;
    if (passDepth_ == 0) compact();
    return id;
}

void Scheduler::step(std::size_t index) {
    Routine::Handle h = routines_[index].handle;
    h.promise().wait = {};
    h.resume();
    if (h.done()) routines_[index].dead = true;  // index stays valid: entries only move in compact()
}

bool Scheduler::due(const RoutineWait& w, const TimeState& t) {
    if (t.frameCount <= w.frame) return false;
    switch (w.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame: return true;
    case RoutineWait::Kind::Scaled: return t.time >= w.target;
    case RoutineWait::Kind::Realtime: return t.realtimeSinceStartup >= w.target;
    case RoutineWait::Kind::Until: return !w.pred || w.pred();
    }
    return true;
}

void Scheduler::resumeRoutines(const TimeState& t) {
    ++passDepth_;
    const std::size_t count = routines_.size();  // routines started during the pass wait a frame
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].dead) continue;
        if (!due(routines_[i].handle.promise().wait, t)) continue;
        step(i);
    }
    --passDepth_;
    if (passDepth_ == 0) compact();
}

void Scheduler::stop(RoutineHandle h) {
    for (auto& e : routines_)
        if (e.id == h) e.dead = true;
    if (passDepth_ == 0) compact();
}

void Scheduler::stop(const Behaviour& owner, const std::string& name) {
    for (auto& e : routines_)
        if (e.owner == &owner && e.name == name) e.dead = true;
    if (passDepth_ == 0) compact();
}

void Scheduler::stopAll(const Behaviour& owner) {
    for (auto& e : routines_)
        if (e.owner == &owner) e.dead = true;
    if (passDepth_ == 0) compact();
}

bool Scheduler::running(RoutineHandle h) const {
    return std::any_of(routines_.begin(), routines_.end(), [h](const Entry& e) { return e.id == h && !e.dead; });
}

std::size_t Scheduler::routineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const Entry& e) { return !e.dead; }));
}

void Scheduler::compact() {
    // A routine may be stopped while it runs (it deactivates its own object); its frame is
    // destroyed here, once no pass is walking the list.
    for (auto& e : routines_)
        if (e.dead && e.handle) {
            e.handle.destroy();
            e.handle = nullptr;
        }
    std::erase_if(routines_, [](const Entry& e) { return e.dead; });
    std::erase_if(timed_, [](const Timed& e) { return e.dead; });
}

void Scheduler::invoke(Behaviour& owner, std::string name, double at, double rate, std::function<void()> fn) {
    timed_.push_back({++nextTimedId_, &owner, std::move(name), at, rate, std::move(fn)});
}

void Scheduler::cancelInvoke(const Behaviour& owner, const std::string& name) {
    for (auto& e : timed_)
        if (e.owner == &owner && e.name == name) e.dead = true;
}

void Scheduler::cancelAllInvokes(const Behaviour& owner) {
    for (auto& e : timed_)
        if (e.owner == &owner) e.dead = true;
}

bool Scheduler::isInvoking(const Behaviour& owner, const std::string& name) const {
    return std::any_of(timed_.begin(), timed_.end(),
                       [&](const Timed& e) { return !e.dead && e.owner == &owner && e.name == name; });
}

void Scheduler::fireInvokes(const TimeState& t) {
    ++passDepth_;
    const std::size_t count = timed_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A long frame may owe a repeating call several firings; pay them all, in order.
        for (int guard = 0; guard < 64 && !timed_[i].dead && timed_[i].at <= t.time; ++guard) {
            const bool repeats = timed_[i].rate > 0;
            if (repeats) timed_[i].at += timed_[i].rate;
            else timed_[i].dead = true;
            // Out of the vector while it runs: the call may add timed calls and move it.
            std::function<void()> fn = std::move(timed_[i].fn);
            fn();
            if (!repeats) break;
            timed_[i].fn = std::move(fn);
        }
    }
    --passDepth_;
    if (passDepth_ == 0) compact();
}

void Scheduler::clear() {
    for (auto& e : routines_) e.dead = true;
    for (auto& e : timed_) e.dead = true;
    compact();
}

}  // namespace engine
