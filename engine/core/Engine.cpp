/*
 * Runs the frame loop and owns the scenes, the services and the lifecycle of behaviours. Each
 * frame advances the clocks, then passes through input, fixed steps, updates, routines, tweens,
 * late updates and rendering, and ends with deferred destroys, a requested scene load and the
 * profile commit. Behaviours sit in one list sorted by execution order, which the passes copy
 * before calling hooks. Destroyed objects and components move to graveyards first and are freed
 * later, so that raw pointers held by a running pass still point at readable memory.
 */
#include "engine/core/Engine.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiInput.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

namespace {
Engine* currentEngine = nullptr;

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Times one phase of the frame into the engine's phase table.
class PhaseTimer {
public:
    PhaseTimer(PhaseTimes& table, PhaseTimes::Phase phase) : table_(table), phase_(phase), t0_(Clock::now()) {}
    // The time is written when the scope closes, so the braces around each phase in frame() decide
    // what is measured. Each frame overwrites the last one's value.
    ~PhaseTimer() { table_.ms[phase_] = msSince(t0_); }
    PhaseTimer(const PhaseTimer&) = delete;
    PhaseTimer& operator=(const PhaseTimer&) = delete;

private:
    PhaseTimes& table_;
    PhaseTimes::Phase phase_;
    Clock::time_point t0_;
};

// Parents come before their children, so the hooks of a subtree run from the top down.
void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* ch : root.transform().children()) collectSubtree(ch->gameObject(), out);
}
}  // namespace

const char* PhaseTimes::name(int phase) {
    // Indexed by the Phase value, so the names must stay in the enum's order.
    static const char* names[] = {"input", "fixed", "update", "routines", "tweens", "late", "render", "flush"};
    return phase >= 0 && phase < Count ? names[phase] : "?";
}

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
    currentEngine = this;
    time_.fixedDeltaTime = config_.fixedDeltaTime;

    prefs_ = Prefs::open(config_.profilePath);
    input_ = std::make_unique<Input>();
    ui_ = std::make_unique<ui::EventSystem>();
    tweens_ = std::make_unique<TweenManager>();
    audio_ = AudioDevice::createNull();
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    // In a live scene a behaviour added to an active object is woken at once; otherwise it waits
    // for the scene to go live.
    persistent_->live_ = true;
    active_ = std::make_unique<Scene>("Untitled");
    active_->live_ = true;
    behaviours_.reserve(1024);
    dispatch_.reserve(1024);
    dying_.reserve(512);
    graveyard_.reserve(512);
}

Engine::~Engine() {
    // Scenes are torn down first, while the services and currentEngine are still in place for the
    // onDisable and onDestroy hooks.
    unloadActiveScene();
    // The roots are copied into Refs because destroyNow edits the scene's object list, and a hook
    // may already have destroyed a later root.
    for (Ref<GameObject>& root : [&] {
             std::vector<Ref<GameObject>> roots;
             for (GameObject* o : persistent_->rootObjects()) roots.emplace_back(o);
             return roots;
         }())
        if (root) destroyNow(*root);
    std::erase_if(behaviours_, [](Behaviour* b) { return !b->alive(); });
    tweens_->killAll();
    graveyard_.clear();
    componentGraveyard_.clear();
    scheduler_.clear();
    active_.reset();
    persistent_.reset();
    // Committed after the teardown, so that what the hooks wrote to the profile is included.
    prefs_->commit();
    if (currentEngine == this) currentEngine = nullptr;
}

Engine& Engine::current() { return *currentEngine; }
bool Engine::exists() { return currentEngine != nullptr; }

Prefs& prefs() { return Engine::current().prefs(); }

void Engine::setFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    // Held input is released before listeners hear of the loss; regaining focus releases nothing.
    if (!focused) input_->releaseAll();
    focusChanged_.raise(focused);
}

void Engine::setAudio(std::unique_ptr<AudioDevice> audio) {
    // A null device is ignored and the current one stays.
    if (audio) audio_ = std::move(audio);
}

// ---------------------------------------------------------------------------------------
// The frame. Keep this in step with docs/frame-order.md.

void Engine::frame(float frameSeconds) {
    if (!(frameSeconds >= 0)) frameSeconds = 0;  // NaN or negative frame time: a zero frame
    time_.frameCount++;
    time_.unscaledDeltaTime = frameSeconds;
    time_.unscaledTime += frameSeconds;
    time_.realtimeSinceStartup += frameSeconds;
    // The cap applies before the scale: with a maximum of 0.1 and a timeScale of 0.5, a frame of
    // 0.25 s advances scaled time by 0.05 s. The unscaled clocks above take the full 0.25 s.
    time_.deltaTime = std::min(frameSeconds, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;

    {
        PhaseTimer t(phaseTimes_, PhaseTimes::Input);
        input_->beginFrame();  // 1. input polled or injected, then handed to the UI
        ui::routeInput(*input_, *ui_);
    }
    {
        PhaseTimer t(phaseTimes_, PhaseTimes::Fixed);
        runPendingStarts();
        fixedSteps();  // 2. fixedUpdate, physics step, trigger and contact callbacks
    }
    {
        PhaseTimer t(phaseTimes_, PhaseTimes::Update);
        // Starts are run again here so that behaviours created during the fixed steps get start
        // before their first update.
        runPendingStarts();
        dispatchUpdate();  // 3.
    }
    {
        PhaseTimer t(phaseTimes_, PhaseTimes::Routines);
        scheduler_.resumeRoutines(time_);  // 4. routines, then timed calls
        scheduler_.fireInvokes(time_);
    }
    {
        PhaseTimer t(phaseTimes_, PhaseTimes::Tweens);
        tweens_->advance(time_.deltaTime, time_.unscaledDeltaTime);  // 5.
    }
    {
        PhaseTimer t(phaseTimes_, PhaseTimes::LateUpdate);
        dispatchLateUpdate();  // 6.
    }
    {
        PhaseTimer t(phaseTimes_, PhaseTimes::Render);
        if (render_) render_();  // 7.
    }
    {
        PhaseTimer t(phaseTimes_, PhaseTimes::Flush);
        // The order matters: destroys asked for in this frame finish in the old scene before it is
        // replaced, and the commit comes last to take in writes made by onDestroy and by the new
        // scene's awake.
        flushDestroys();  // 8. deferred destroys, then a requested scene load
        applySceneLoad();
        prefs_->commit();  // the frame's profile writes, in one transaction
    }
    if (endOfFrame_) endOfFrame_();
}

void Engine::run(float seconds, float frameSeconds) {
    if (!(frameSeconds > 0)) return;
    // Rounded, so that a quotient just below a whole number does not lose a frame: 1 s at 0.02 s
    // per frame gives 50 frames.
    const long frames = std::lround(seconds / frameSeconds);
    for (long i = 0; i < frames; ++i) frame(frameSeconds);
}

void Engine::fixedSteps() {
    const double step = time_.fixedDeltaTime;
    // Fixed time catches up with scaled time in whole steps and the rest carries over: from zero,
    // with a step of 0.02 and a time of 0.05, two steps run and 0.01 remains for later frames. The
    // small tolerance keeps rounding error from putting off a step that is just due.
    while (time_.fixedTime + step <= time_.time + 1e-9) {
        time_.fixedTime += step;
        time_.inFixedStep = true;
        dispatchFixedUpdate();
        if (active_->hasPhysics()) {
            active_->physics().step(time_.fixedDeltaTime);
            active_->physics().dispatchCallbacks();
        }
        time_.inFixedStep = false;
    }
}

template <typename Fn>
void Engine::forEachLive(bool Behaviour::*hookless, Fn&& fn) {
    // Hooks may create or destroy behaviours, so the pass walks a copy of the list; those created
    // meanwhile wait for a later pass. The state is tested right before each call, so one that an
    // earlier hook disabled or destroyed is skipped.
    if (orderDirty_) sortBehaviours();
    dispatch_.assign(behaviours_.begin(), behaviours_.end());  // keeps its capacity: no allocation
    // (One destroyed in this pass still lies in the graveyard: its flags can be read.)
    for (Behaviour* b : dispatch_)
        if (!(b->*hookless) && b->alive() && b->started_ && b->enabled_ && b->gameObject().activeInHierarchy()) fn(*b);
}

void Engine::dispatchFixedUpdate() {
    forEachLive(&Behaviour::noFixedUpdate_, [](Behaviour& b) { b.fixedUpdate(); });
}
void Engine::dispatchUpdate() {
    forEachLive(&Behaviour::noUpdate_, [](Behaviour& b) { b.update(); });
}
void Engine::dispatchLateUpdate() {
    forEachLive(&Behaviour::noLateUpdate_, [](Behaviour& b) { b.lateUpdate(); });
}

void Engine::runPendingStarts() {
    // A start may create behaviours that want a start too: walk by index as the list grows.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        // Finished entries are set to null and erased only after the loop, which keeps the indexes
        // valid while start() appends more.
        Behaviour* b = pendingStart_[i];
        if (!b || !b->alive()) {
            pendingStart_[i] = nullptr;
            continue;
        }
        // The entry stays in the list with startQueued_ still true, so enabling the behaviour
        // again does not queue it twice.
        if (!b->enabled_ || !b->gameObject().activeInHierarchy()) continue;  // waits until enabled
        pendingStart_[i] = nullptr;
        b->startQueued_ = false;
        // Set before the call, so that nothing start() triggers can queue this behaviour again.
        b->started_ = true;
        b->start();
    }
    std::erase(pendingStart_, nullptr);
}

// ---------------------------------------------------------------------------------------
// Lifecycle.

void Engine::onComponentAdded(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    // Registered even when it cannot wake yet; buildScene or a later activation delivers awake
    // then.
    registerBehaviour(*b);
    GameObject& obj = c.gameObject();
    if (obj.scene() && obj.scene()->live() && obj.activeInHierarchy()) deliverAwakeAndEnable(*b);
}

// The newest behaviour goes after every other of its order. Most share the last one's order
// and are appended; the list is re-sorted only when an order changes after registration.
void Engine::registerBehaviour(Behaviour& b) {
    // Counted up before use, so the first number is 1 and 0 keeps meaning unregistered.
    b.registration_ = ++registrations_;
    // While a re-sort is due the position does not matter, so appending is enough.
    if (orderDirty_ || behaviours_.empty() || behaviours_.back()->executionOrder_ <= b.executionOrder_) {
        behaviours_.push_back(&b);
        return;
    }
    // The search finds the place after equal orders: with -100, 0, 0, 200 in the list, a new 0
    // goes just before 200. It relies on the list being sorted, which the test above ensures.
    const auto at = std::upper_bound(behaviours_.begin(), behaviours_.end(), b.executionOrder_,
                                     [](int order, const Behaviour* other) { return order < other->executionOrder_; });
    behaviours_.insert(at, &b);
}

// std::sort works in place: no allocation, and (order, registration) has no ties.
void Engine::sortBehaviours() {
    std::sort(behaviours_.begin(), behaviours_.end(), [](const Behaviour* a, const Behaviour* b) {
        if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
        return a->registration_ < b->registration_;
    });
    orderDirty_ = false;
}

// May be called repeatedly from activation, enabling and adding, because each step has its own
// flag. The flags are set before the hooks run, so a hook that leads back here does not repeat
// itself, and the state is tested again after each hook, as awake may disable or destroy the
// behaviour. A disabled behaviour on an active object still gets awake and a place in the start
// queue, but no onEnable.
void Engine::deliverAwakeAndEnable(Behaviour& b) {
    if (!b.alive()) return;
    if (!b.awoken_) {
        b.awoken_ = true;
        b.awake();
    }
    if (b.alive() && b.enabled_ && !b.onEnableDelivered_ && b.gameObject().activeInHierarchy()) {
        b.onEnableDelivered_ = true;
        b.onEnable();
    }
    if (b.alive() && !b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        pendingStart_.push_back(&b);
    }
}

void Engine::deliverDisable(Behaviour& b) {
    // Pairs each onDisable with a delivered onEnable; a behaviour that was never enabled hears
    // nothing.
    if (b.onEnableDelivered_) {
        b.onEnableDelivered_ = false;
        b.onDisable();
    }
}

void Engine::onActivated(GameObject& obj) {
    if (!obj.scene() || !obj.scene()->live()) return;
    // Walked by index because awake may add components. One added that way has already been woken
    // by onComponentAdded, and its flags make the second visit harmless.
    for (std::size_t i = 0; i < obj.components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(obj.components_[i].get())) deliverAwakeAndEnable(*b);
}

void Engine::onDeactivated(GameObject& obj) {
    for (std::size_t i = 0; i < obj.components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(obj.components_[i].get())) {
            deliverDisable(*b);
            // Routines end with the deactivation, but timed calls are not cancelled here;
            // retireBehaviour does that at destruction.
            scheduler_.stopAll(*b);
        }
}

void Engine::onBehaviourEnabled(Behaviour& b) {
    GameObject& obj = b.gameObject();
    if (obj.scene() && obj.scene()->live() && obj.activeInHierarchy()) deliverAwakeAndEnable(b);
}

// Unlike deactivating the object, disabling the behaviour alone does not stop its routines.
void Engine::onBehaviourDisabled(Behaviour& b) { deliverDisable(b); }

// Cuts the links that would outlive the behaviour: its routines, its timed calls and its place in
// the start queue. The pointer in behaviours_ remains, and the dirty flag has flushDestroys remove
// it before the memory is freed.
void Engine::retireBehaviour(Behaviour& b) {
    scheduler_.stopAll(b);
    scheduler_.cancelAllInvokes(b);
    std::replace(pendingStart_.begin(), pendingStart_.end(), &b, static_cast<Behaviour*>(nullptr));
    b.markDestroyed();
    behavioursDirty_ = true;
}

void Engine::destroyLater(GameObject& obj) {
    if (!obj.alive() || obj.destroyPending_) return;
    // Keeps a second request from queuing the object again; it stays alive and running until the
    // flush.
    obj.destroyPending_ = true;
    destroyQueue_.emplace_back(&obj);
}

void Engine::destroyLater(Component& c) {
    if (!c.alive()) return;
    if (dynamic_cast<Transform*>(&c)) {
        logLine("destroy: a Transform cannot be destroyed on its own; destroy its object");
        return;
    }
    // A component queued twice is destroyed once, since the first pass marks it destroyed.
    componentDestroyQueue_.emplace_back(&c);
}

// The subtree is gathered on dying_, past what enclosing calls gathered (an onDestroy may
// destroy more at once): walked by index, as the list may grow meanwhile, and cut back after.
void Engine::destroyNow(GameObject& obj) {
    if (!obj.alive()) return;
    const std::size_t first = dying_.size();
    collectSubtree(obj, dying_);
    // Fixed here because nested calls work above it: if this call holds entries 0 to 2, a nested
    // one starts at 3 and cuts the list back to 3 when done.
    const std::size_t last = dying_.size();
    // Disabling, onDestroy and removal are separate passes, so the hooks still find the whole
    // subtree linked together.
    for (std::size_t i = first; i < last; ++i)
        if (dying_[i]->activeInHierarchy()) onDeactivated(*dying_[i]);
    for (std::size_t i = first; i < last; ++i)
        for (auto& c : dying_[i]->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->alive()) {
                // A behaviour that never woke gets no onDestroy, but is retired all the same.
                if (b->awoken_) b->onDestroy();
                retireBehaviour(*b);
            }
    // Only the top is detached from its parent; the links inside the subtree go with it.
    obj.transform().detachFromParent();
    for (std::size_t i = first; i < last; ++i) {
        GameObject* o = dying_[i];
        for (auto& c : o->components_) c->markDestroyed();
        o->transform_.markDestroyed();
        o->markDestroyed();
        auto& list = o->scene_->objects_;
        auto it = std::find_if(list.begin(), list.end(), [o](const auto& p) { return p.get() == o; });
        // Not found when an onDestroy in this subtree already destroyed the object in a nested
        // call, which then moved it to the graveyard.
        if (it != list.end()) {
            graveyard_.push_back(std::move(*it));
            list.erase(it);
        }
    }
    dying_.resize(first);
}

void Engine::destroyComponentNow(Component& c) {
    if (!c.alive()) return;
    GameObject& obj = c.gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        // On an inactive object onDisable was already delivered at deactivation.
        if (obj.activeInHierarchy()) {
            deliverDisable(*b);
        }
        if (b->awoken_) b->onDestroy();
        retireBehaviour(*b);
    }
    c.markDestroyed();
    auto& list = obj.components_;
    auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Ownership moves to the graveyard, so the component can be destroyed from within its own
        // hook and is freed at the next flush.
        componentGraveyard_.push_back(std::move(*it));
        list.erase(it);
    }
}

void Engine::flushDestroys() {
    // onDestroy may destroy more: walk by index as the queues grow.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i)
        if (GameObject* o = destroyQueue_[i].get()) destroyNow(*o);
    for (std::size_t i = 0; i < componentDestroyQueue_.size(); ++i)
        if (Component* c = componentDestroyQueue_[i].get()) destroyComponentNow(*c);
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    if (behavioursDirty_) {
        // Dead pointers must leave the list before the graveyards are cleared, as alive() reads
        // the object itself.
        std::erase_if(behaviours_, [](Behaviour* b) { return !b->alive(); });
        behavioursDirty_ = false;
    }
    graveyard_.clear();
    componentGraveyard_.clear();
}

// The whole tree moves, even when the call names a child, so parent and children stay in one
// scene.
void Engine::moveToPersistent(GameObject& obj) { moveSubtree(obj.transform().root().gameObject(), *persistent_); }

void Engine::moveSubtree(GameObject& top, Scene& to) {
    if (top.scene_ == &to) return;
    std::vector<GameObject*> subtree;
    collectSubtree(top, subtree);
    for (GameObject* o : subtree) {
        auto& from = o->scene_->objects_;
        auto it = std::find_if(from.begin(), from.end(), [o](const auto& p) { return p.get() == o; });
        if (it == from.end()) continue;
        auto owned = std::move(*it);
        from.erase(it);
        // Keep creation order: the engine's search order depends on it.
        auto at = std::upper_bound(to.objects_.begin(), to.objects_.end(), o->serial(),
                                   [](std::uint64_t s, const auto& p) { return s < p->serial(); });
        // With serials 3 and 9 in the target, an object of serial 5 lands between them.
        to.objects_.insert(at, std::move(owned));
        o->scene_ = &to;
    }
}

// ---------------------------------------------------------------------------------------
// Scenes.

bool Engine::requestSceneLoad(const std::string& name) {
    if (!SceneRegistry::has(name)) {
        logf("loadScene: no scene named \"{}\"", name);
        return false;
    }
    // Just the name is kept, so of several requests in a frame the last one wins. The load itself
    // waits for applySceneLoad at the end of the frame.
    pendingLoad_ = name;
    return true;
}

bool Engine::loadSceneNow(const std::string& name) {
    const auto* build = SceneRegistry::find(name);
    if (!build) {
        logf("loadScene: no scene named \"{}\"", name);
        return false;
    }
    const auto builder = *build;  // the registry may change while the scene builds
    loadSceneFrom(name, builder);
    return true;
}

void Engine::loadSceneFrom(const std::string& name, const std::function<void()>& build) {
    // The old scene is gone before the builder runs, so the two never exist side by side;
    // persistent objects carry over.
    unloadActiveScene();
    buildScene(name, build);
}

void Engine::applySceneLoad() {
    if (pendingLoad_.empty()) return;
    const std::string name = std::move(pendingLoad_);
    // Cleared before loading, so that a request made by the new scene's builder or awake is kept
    // for the next frame's flush.
    pendingLoad_.clear();
    loadSceneNow(name);
}

void Engine::unloadActiveScene() {
    if (!active_) return;
    // Refs are needed here, as destroying one root may run a hook that destroys another.
    std::vector<Ref<GameObject>> roots;
    for (GameObject* o : active_->rootObjects()) roots.emplace_back(o);
    for (auto& r : roots)
        if (r) destroyNow(*r);
    std::erase_if(behaviours_, [](Behaviour* b) { return !b->alive(); });
    behavioursDirty_ = false;
    graveyard_.clear();  // colliders leave the physics world before it goes
    componentGraveyard_.clear();
    active_.reset();
}

void Engine::buildScene(const std::string& name, const std::function<void()>& build) {
    active_ = std::make_unique<Scene>(name);
    building_ = active_.get();
    // Marks where the new scene's objects begin: with serial_ at 40, those numbered from 41 on are
    // woken below.
    const std::uint64_t firstSerial = serial_ + 1;
    build();
    building_ = nullptr;
    // Set after the builder returns, so no awake runs in a half-built scene, and before the
    // waking, because onActivated ignores scenes that are not live.
    active_->live_ = true;
    wakeObjectsSince(firstSerial);
}

void Engine::wakeObjectsSince(std::uint64_t firstSerial) {
    // The builder's objects, in creation order, wherever they ended up (a builder may have
    // moved some to the persistent scene already).
    std::vector<Ref<GameObject>> order;
    // Collected as Refs before any hook runs, since an awake may create objects, which wake by
    // themselves, or destroy ones still waiting in this list.
    for (Scene* s : {persistent_.get(), active_.get()})
        for (auto& o : s->objects_)
            if (o->serial() >= firstSerial) order.emplace_back(o.get());
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a->serial() < b->serial(); });
    for (auto& r : order)
        if (r && r->activeInHierarchy()) onActivated(*r);
}

// ---------------------------------------------------------------------------------------

bool SceneManager::loadScene(const std::string& name) { return Engine::current().requestSceneLoad(name); }
std::string SceneManager::activeSceneName() { return Engine::current().activeScene().name(); }

}  // namespace engine
