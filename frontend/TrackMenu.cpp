/*
 * Hides the loading screen on the loader's signal and launches the picked track.
 */
#include "frontend/TrackMenu.h"

#include "engine/core/GameObject.h"
#include "frontend/startScript.h"
#include "shell/LoadingScript.h"
#include "shell/PlayerPrefsScript.h"
#include "shell/tarnwell_engine.h"

namespace frontend {

void TrackMenu::awake() {
    loaded_ = shell::LoadingScript::callStart.subscribe([] { shell::LoadingScript::hide(); });
}

void TrackMenu::onDestroy() { loaded_.reset(); }

std::string TrackMenu::handlerFor(const std::string& scene) { return "Play_" + scene; }

void TrackMenu::PlayTrack(const MenuTrack& track) {
    // Mode and race parameters are set before the load is requested, so the scene cannot start
    // loading with those of an earlier pick.
    shell::tarnwell_engine::gameModeStatus = track.mode;
    frontend::startScript::setRaceParameters(track.mode, 1);
    shell::PlayerPrefsScript::ClickAsync(track.scene);
}

}  // namespace frontend
