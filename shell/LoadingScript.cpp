/*
 * Drives the loading screen. Enabling the object starts the bicycle's motions and the Loading
 * routine, which loads the scene named in the static `level`, fills the bar and finally raises
 * `callStart`. The statics outlive any one screen, so a process reset clears them.
 */
#include "shell/LoadingScript.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Image.h"
#include "shell/LoopMotion.h"

namespace shell {

std::optional<std::string> LoadingScript::level;
engine::Ref<LoadingScript> LoadingScript::loadingScript;
engine::Event<> LoadingScript::callStart;
bool LoadingScript::callUpdate = false;

namespace {
const bool registered = engine::registerProcessReset([] {
    LoadingScript::level.reset();
    LoadingScript::loadingScript.reset();
    LoadingScript::callStart = {};
    LoadingScript::callUpdate = false;
});
}  // namespace

void LoadingScript::awake() { loadingScript = this; }

void LoadingScript::onEnable() {
    playBicycle();
    transform().setPosition({0.f, 0.f, 0.f});
    if (loadingBar) loadingBar->setFillAmount(0.f);
    startRoutine(Loading(), "Loading");
}

void LoadingScript::playBicycle() {
    for (const auto& motion : {wheel_front, wheel_rear, padel})
        if (motion) motion->play();
}

engine::Routine LoadingScript::Loading() {
    co_await engine::seconds(1);
    // The new scene replaces the old one at the end of this frame; this screen, on the
    // persistent "Engine", carries on over it.
    if (level && !level->empty()) engine::SceneManager::loadScene(*level);
    for (int frame = 1; frame <= kFillFrames; ++frame) {
        // The bar counts frames, not real loading progress: each adds 0.01, so frame 50 shows it
        // half full.
        if (loadingBar) loadingBar->setFillAmount(static_cast<float>(frame) * 0.01f);
        co_await engine::nextFrame();
    }
    co_await engine::seconds(2);
    // Cleared so that enabling the screen again without a new name loads no scene.
    level = std::string();
    if (callStart.hasSubscribers()) callStart.raise();
}

void LoadingScript::LoadingTrue() { gameObject().setActive(true); }
void LoadingScript::LoadingFalse() { gameObject().setActive(false); }

void LoadingScript::hide() {
    // Does nothing when no screen has woken yet or the reference is empty.
    if (LoadingScript* screen = loadingScript.get()) screen->LoadingFalse();
}

}  // namespace shell
