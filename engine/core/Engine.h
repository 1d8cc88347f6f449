#pragma once
// The engine: one instance per run (tests make their own). It owns the scenes, the clock,
// the routines and timed calls, the randomness, the profile store, input and tweens, and it
// runs the frame loop. Every callback's order is decided here and nowhere else; the order is
// written down in docs/frame-order.md.
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioDevice;
class Behaviour;
class Component;
class GameObject;
class Input;
class Prefs;
class Scene;
class TweenManager;
namespace ui {
class EventSystem;
}

struct EngineConfig {
    std::string profilePath = ":memory:";  // the profile store; ":memory:" for tests
    std::uint64_t seed = 1;
    float fixedDeltaTime = 0.02f;
};

/// Wall-clock cost of each phase of the last frame, in milliseconds.
struct PhaseTimes {
    enum Phase { Input, Fixed, Update, Routines, Tweens, LateUpdate, Render, Flush, Count };
    std::array<double, Count> ms{};
    static const char* name(int phase);
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    /// The engine of this run. Only valid while one exists.
    static Engine& current();
    static bool exists();

    /// Runs one frame of `frameSeconds` of unscaled time (capped at maximumDeltaTime).
    void frame(float frameSeconds);
    /// Runs frames of `frameSeconds` until `seconds` of unscaled time have passed.
    void run(float seconds, float frameSeconds = 1.f / 60.f);

    // Scenes.
    /// Builds the named scene now, replacing the active one (used at boot and by tests).
    bool loadSceneNow(const std::string& name);
    /// Replaces the active scene at the end of the current frame.
    bool requestSceneLoad(const std::string& name);
    /// Makes a fresh empty scene the active one, built by `build` (tests).
    void loadSceneFrom(const std::string& name, const std::function<void()>& build);
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    /// Where GameObject::create puts new objects.
    Scene& buildTarget() { return building_ ? *building_ : *active_; }

    // Services.
    TimeState& timeState() { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    /// The seed the run was started with (a stream of draws of its own can be derived from it).
    std::uint64_t seed() const { return config_.seed; }
    Prefs& prefs() { return *prefs_; }
    Input& input() { return *input_; }
    /// The UI's pointer routing (fed from input at the start of every frame).
    ui::EventSystem& ui() { return *ui_; }
    TweenManager& tweens() { return *tweens_; }
    AudioDevice& audio() { return *audio_; }
    void setAudio(std::unique_ptr<AudioDevice> audio);
    /// Called in the render phase (the app's window or offscreen target); none when headless.
    void setRenderer(std::function<void()> render) { render_ = std::move(render); }
    /// Whether anything is drawn: false headless (no renderer), where presentation work that
    /// nothing reads (wheel meshes, the camera's wall ray, HUD texts, particles) is skipped.
    bool drawing() const { return static_cast<bool>(render_); }
    /// The fraction of the window's size the 3D scene is drawn at (then stretched over the
    /// window; the UI stays at full size): 1 draws it at full size.
    float renderScale() const { return renderScale_; }
    void setRenderScale(float scale) { renderScale_ = scale; }
    /// Called once at the very end of every frame (automation, benchmarks).
    void setEndOfFrameHook(std::function<void()> hook) { endOfFrame_ = std::move(hook); }
    const PhaseTimes& phaseTimes() const { return phaseTimes_; }

    // Focus: whether the player is with the game.
    /// Raised with false when the game loses the player (the window loses focus or is
    /// minimised, the phone sends the game to the background) and with true when the player is
    /// back; only on a change.
    Event<bool>& focusChanged() { return focusChanged_; }
    bool focused() const { return focused_; }
    /// The window's or the phone's word on focus. Losing it also lets go of every key and
    /// finger, so nothing stays held while the player is away.
    void setFocused(bool focused);

    // Lifecycle, used by GameObject and Behaviour; the game does not call these.
    void onComponentAdded(Component& c);
    void onActivated(GameObject& obj);
    void onDeactivated(GameObject& obj);
    void onBehaviourEnabled(Behaviour& b);
    void onBehaviourDisabled(Behaviour& b);
    void onExecutionOrderChanged() { orderDirty_ = true; }
    void destroyLater(GameObject& obj);
    void destroyLater(Component& c);
    void destroyNow(GameObject& obj);
    void moveToPersistent(GameObject& obj);
    /// Hands `top` and its descendants to scene `to` (re-parenting across scenes).
    void moveSubtree(GameObject& top, Scene& to);
    std::uint64_t nextSerial() { return ++serial_; }

private:
    void registerBehaviour(Behaviour& b);
    void sortBehaviours();
    void runPendingStarts();
    void dispatchFixedUpdate();
    void dispatchUpdate();
    void dispatchLateUpdate();
    void fixedSteps();
    void flushDestroys();
    void applySceneLoad();
    void wakeObjectsSince(std::uint64_t firstSerial);
    void deliverAwakeAndEnable(Behaviour& b);
    void deliverDisable(Behaviour& b);
    void retireBehaviour(Behaviour& b);
    void destroyComponentNow(Component& c);
    void unloadActiveScene();
    void buildScene(const std::string& name, const std::function<void()>& build);
    /// Calls `fn` on each live behaviour of the pass whose `hookless` flag is not set.
    template <typename Fn>
    void forEachLive(bool Behaviour::*hookless, Fn&& fn);

    EngineConfig config_;
    TimeState time_;
    Scheduler scheduler_;
    Random random_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<ui::EventSystem> ui_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    Scene* building_ = nullptr;
    std::string pendingLoad_;
    std::vector<Behaviour*> behaviours_;  // the update order: by execution order, then registration
    std::vector<Behaviour*> dispatch_;    // snapshot walked during a dispatch (reused)
    std::vector<GameObject*> dying_;      // the subtrees destroyNow is taking down (reused)
    std::vector<Behaviour*> pendingStart_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;  // freed at the end of the frame
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::function<void()> render_;
    std::function<void()> endOfFrame_;
    PhaseTimes phaseTimes_;
    float renderScale_ = 1.f;
    Event<bool> focusChanged_;
    bool focused_ = true;
    std::uint64_t serial_ = 0;
    std::uint64_t registrations_ = 0;
    bool behavioursDirty_ = false;
    bool orderDirty_ = false;  // an execution order changed: behaviours_ is re-sorted before the next pass
};

/// The profile store of the running engine.
Prefs& prefs();

class SceneManager {
public:
    /// Replaces the active scene with the named one at the end of the frame; false if unknown.
    static bool loadScene(const std::string& name);
    static std::string activeSceneName();
};

}  // namespace engine
