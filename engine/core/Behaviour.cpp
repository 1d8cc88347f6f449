/*
 * Ties a behaviour to the running engine: changes to its enabled flag and execution order are
 * reported there, and routines and timed calls go to the engine's scheduler with the behaviour as
 * their owner. Nothing new is scheduled for a destroyed behaviour, and a routine needs an active
 * object as well.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <cmath>

namespace engine {

void Behaviour::setEnabled(bool e) {
    if (enabled_ == e) return;
    // Stored before the engine is told, because onEnable is delivered only if the flag already
    // reads true.
    enabled_ = e;
    if (!alive()) return;
    if (e) Engine::current().onBehaviourEnabled(*this);
    else Engine::current().onBehaviourDisabled(*this);
}

void Behaviour::setExecutionOrder(int order) {
    if (executionOrder_ == order) return;
    executionOrder_ = order;
    // An order set before registration, as in a constructor, needs no re-sort: registering places
    // the behaviour by it.
    if (registration_ != 0 && alive() && Engine::exists()) Engine::current().onExecutionOrderChanged();
}

bool Behaviour::isActiveAndEnabled() const { return alive() && enabled_ && gameObject().activeInHierarchy(); }

RoutineHandle Behaviour::startRoutine(Routine r, std::string name) {
    if (!alive() || !gameObject().activeInHierarchy()) {
        logf("startRoutine: \"{}\" is inactive; routine {} not started", this->name(), name);
        return 0;
    }
    return Engine::current().scheduler().start(*this, std::move(r), std::move(name));
}

void Behaviour::stopRoutine(RoutineHandle h) { Engine::current().scheduler().stop(h); }
void Behaviour::stopRoutine(const std::string& name) { Engine::current().scheduler().stop(*this, name); }
void Behaviour::stopAllRoutines() { Engine::current().scheduler().stopAll(*this); }

void Behaviour::invoke(const std::string& name, float delay, std::function<void()> fn) {
    if (!alive() || !std::isfinite(delay)) return;
    Engine& e = Engine::current();
    // The scheduler takes a due time, not a delay: at time 12 a delay of 3 gives 15. The -1 marks
    // a single call; invokeRepeating lets only positive rates through.
    e.scheduler().invoke(*this, name, e.timeState().time + delay, -1, std::move(fn));
}

void Behaviour::invokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
    if (!alive() || !std::isfinite(delay)) return;
    // Negated so that NaN is refused along with zero and negative rates.
    if (!(rate > 0) || !std::isfinite(rate)) {
        logf("invokeRepeating: rate {} for \"{}\" must be positive; not scheduled", rate, name);
        return;
    }
    Engine& e = Engine::current();
    e.scheduler().invoke(*this, name, e.timeState().time + delay, rate, std::move(fn));
}

void Behaviour::cancelInvoke(const std::string& name) { Engine::current().scheduler().cancelInvoke(*this, name); }
void Behaviour::cancelInvoke() { Engine::current().scheduler().cancelAllInvokes(*this); }
bool Behaviour::isInvoking(const std::string& name) const {
    return Engine::current().scheduler().isInvoking(*this, name);
}

}  // namespace engine
