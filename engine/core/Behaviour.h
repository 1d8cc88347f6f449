#pragma once
// A component that takes part in the frame loop. Override the hooks you need; the engine
// calls them in the order of the loop (see docs/frame-order.md):
//   awake, onEnable   when the object first becomes active (a scene: all of them, in
//                     creation order, before any start)
//   start             once, before the behaviour's first fixedUpdate/update
//   fixedUpdate       every physics step (0.02 s of scaled time), before the step
//   update            every frame; lateUpdate after routines and tweens
//   onDisable         when disabled or its object is deactivated; onDestroy at destruction
// Within each pass (fixedUpdate, update, lateUpdate) behaviours run by their execution order,
// lower first, and in creation order within one order; see ExecutionPhase.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

/// Where a behaviour runs within each pass of the frame, lower first. The phases name the
/// game's chain from the player's fingers to the screen, so a reader sees in one place who
/// reads what another wrote in the same pass; any integer order in between works too.
/// Everything starts in Vehicle (0), so a behaviour that does not ask runs where it always
/// did: in creation order among the others.
enum class ExecutionPhase : int {
    Input = -200,        // raw input read and recognised: snapshots, swipes, built-in riders
    Controls = -100,     // input turned into control-hub values
    Vehicle = 0,         // the default: bicycles and riders acting on their hubs
    Race = 100,          // race progress, order and rules, from where the riders are
    Presentation = 200,  // HUD, cameras and sound: read what ran before, write nothing back
};

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_), executionOrder_(o.executionOrder_) {}
    Behaviour& operator=(const Behaviour&) = delete;
    ~Behaviour() override = default;

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isActiveAndEnabled() const;

    /// This behaviour's place in every pass: lower runs first, equal orders in creation order
    /// (a copy made by instantiate is created after its original). Set it in the constructor
    /// for a whole class; a change later takes effect from the engine's next pass.
    int executionOrder() const { return executionOrder_; }
    void setExecutionOrder(int order);
    void setExecutionOrder(ExecutionPhase phase) { setExecutionOrder(static_cast<int>(phase)); }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The three per-pass hooks' empty defaults note that they ran: the class has no hook of
    // its own there, and the engine's pass leaves the behaviour out from then on.
    virtual void fixedUpdate() { noFixedUpdate_ = true; }
    virtual void update() { noUpdate_ = true; }
    virtual void lateUpdate() { noLateUpdate_ = true; }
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
    bool noFixedUpdate_ = false, noUpdate_ = false, noLateUpdate_ = false;
    int executionOrder_ = 0;
    std::uint64_t registration_ = 0;  // creation order among behaviours; 0 until registered
};

}  // namespace engine
