#include "race/RaceExit.h"

#include "ads/AdEngine.h"
#include "engine/core/Engine.h"
#include "race/RaceStatus.h"
#include "shell/PlayerPrefsScript.h"
#include "shell/Scenes.h"

namespace race {

void RaceExit::restart() {
    ads::AdEngine::UnHideAds();
    RaceStatus::holdForReload();
    shell::PlayerPrefsScript::ClickAsync(engine::SceneManager::activeSceneName());
}

void RaceExit::home() {
    ads::AdEngine::HideAds();
    RaceStatus::leave();
    shell::PlayerPrefsScript::ClickAsync(shell::kMainMenuScene);
}

}  // namespace race
