/*
 * Runs the boot sequence on one surviving object. awake() claims the instance and starts the
 * delayed splash removal. start() then opens the main menu or shows the privacy notice, whose
 * accept button stores "Privacy" and opens the menu itself. The race state lives in statics, which
 * a process reset puts back to their starting values.
 */
#include "shell/tarnwell_engine.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/Prefs.h"
#include "platform/HostActivity.h"
#include "shell/Scenes.h"

namespace shell {

GameState tarnwell_engine::gameStatus = GameState::defaultState;
GameModes tarnwell_engine::gameModeStatus = GameModes::checkPoint;
RaceType tarnwell_engine::raceTypeStatus = RaceType::quickRace;
engine::Ref<tarnwell_engine> tarnwell_engine::instance;
std::vector<std::string> tarnwell_engine::namesOfEnemies;
bool tarnwell_engine::isnotification_block = true;

namespace {
const bool registered = engine::registerProcessReset([] {
    tarnwell_engine::gameStatus = GameState::defaultState;
    tarnwell_engine::gameModeStatus = GameModes::checkPoint;
    tarnwell_engine::raceTypeStatus = RaceType::quickRace;
    tarnwell_engine::instance.reset();
    // The names are filled in here and not at the definition, so the list depends on this callback
    // having run.
    tarnwell_engine::namesOfEnemies = {"Oliver", "George", "Harry", "Jack", "Jacob", "Noah", "Thomas", "Henry"};
    tarnwell_engine::isnotification_block = true;
});
}  // namespace

void tarnwell_engine::awake() {
    engine::dontDestroyOnLoad(gameObject());
    if (instance) {
        // A second copy, arriving with a reloaded boot scene, removes itself.
        engine::destroy(gameObject());
        return;
    }
    instance = this;
    isnotification_block = false;
    startRoutine(HideSplashLater(), "HideSplashLater");
}

engine::Routine tarnwell_engine::HideSplashLater() {
    co_await engine::seconds(1);
    platform::HostActivity::ctx().hideSplashView();
}

void tarnwell_engine::start() {
    // A duplicate whose start() still runs stops here, so it neither resets gameStatus nor loads
    // the menu again.
    if (instance.get() != this) return;
    gameStatus = GameState::defaultState;
    // The key's presence counts as acceptance, whatever value it holds.
    if (!engine::prefs().hasKey("Privacy")) {
        if (Privacy_prompt) Privacy_prompt->setActive(true);
        return;
    }
    if (Privacy_prompt) Privacy_prompt->setActive(false);
    engine::SceneManager::loadScene(kMainMenuScene);
}

void tarnwell_engine::Privacy_ok_btn() {
    engine::prefs().setInt("Privacy", 1);
    if (Privacy_prompt) Privacy_prompt->setActive(false);
    engine::SceneManager::loadScene(kMainMenuScene);
}

}  // namespace shell
