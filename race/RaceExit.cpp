/*
 * Restart and home set the banner first, then the race status, and ask for the scene load last.
 */
#include "race/RaceExit.h"

#include "ads/AdEngine.h"
#include "engine/core/Engine.h"
#include "race/RaceStatus.h"
#include "shell/PlayerPrefsScript.h"
#include "shell/Scenes.h"

namespace race {

void RaceExit::apply(racemodel::Banner banner) {
    switch (banner) {
    case racemodel::Banner::show: ads::AdEngine::UnHideAds(); break;
    case racemodel::Banner::hide: ads::AdEngine::HideAds(); break;
    case racemodel::Banner::untouched: break;
    }
}

void RaceExit::restart(racemodel::Banner banner) {
    apply(banner);
    RaceStatus::holdForReload();
    // The active scene's own name is passed, so one method restarts whichever track is running.
    shell::PlayerPrefsScript::ClickAsync(engine::SceneManager::activeSceneName());
}

void RaceExit::home(racemodel::Banner banner) {
    apply(banner);
    RaceStatus::leave();
    shell::PlayerPrefsScript::ClickAsync(shell::kMainMenuScene);
}

}  // namespace race
