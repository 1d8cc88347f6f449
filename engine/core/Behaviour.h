#pragma once
// A component that takes part in the frame loop. Override the hooks you need; the engine
// calls them in the order of the loop (see docs/frame-order.md):
//   awake, onEnable   when the object first becomes active (a scene: all of them, in
//                     creation order, before any start)
//   start             once, before the behaviour's first fixedUpdate/update
//   fixedUpdate       every physics step (0.02 s of scaled time), before the step
//   update            every frame; lateUpdate after routines and tweens
//   onDisable         when disabled or its object is deactivated; onDestroy at destruction
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}
    Behaviour& operator=(const Behaviour&) = delete;
    ~Behaviour() override = default;

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isActiveAndEnabled() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}

    /// Starts a routine owned by this behaviour; it runs at once up to its first wait.
    /// A routine cannot start on an inactive object (refused with a log line).
    RoutineHandle startRoutine(Routine r, std::string name = {});
    void stopRoutine(RoutineHandle h);
    /// Stops every routine of this behaviour started under `name`.
    void stopRoutine(const std::string& name);
    void stopAllRoutines();

    /// Calls `fn` after `delay` seconds of scaled time.
    void invoke(const std::string& name, float delay, std::function<void()> fn);
    /// Calls `fn` after `delay`, then every `rate` seconds of scaled time.
    void invokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;

private:
    friend class Engine;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableDelivered_ = false;  // between a delivered onEnable and its onDisable
    bool startQueued_ = false;
};

} // namespace engine
