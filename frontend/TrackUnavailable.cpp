/*
 * Waits for the loading signal, uncovers the panel and starts a timed return to the main menu,
 * which the button can bring forward.
 */
#include "frontend/TrackUnavailable.h"

#include "engine/core/ProcessState.h"
#include "shell/LoadingScript.h"
#include "shell/PlayerPrefsScript.h"
#include "shell/Scenes.h"

namespace frontend {

engine::Ref<TrackUnavailable> TrackUnavailable::shown;

namespace {
const bool registered = engine::registerProcessReset([] { TrackUnavailable::shown.reset(); });
}  // namespace

void TrackUnavailable::awake() {
    shown = this;
    loaded_ = shell::LoadingScript::callStart.subscribe([this] { showPanel(); });
}

void TrackUnavailable::onDestroy() { loaded_.reset(); }

void TrackUnavailable::showPanel() {
    shell::LoadingScript::hide();
    invoke("GotoHome", returnAfterSeconds, [this] { GotoHome(); });
}

void TrackUnavailable::GotoHome() {
    // Button and timer both end here; the flag lets only the first of them request the menu scene.
    if (leaving_) return;
    leaving_ = true;
    cancelInvoke("GotoHome");
    shell::PlayerPrefsScript::ClickAsync(shell::kMainMenuScene);
}

}  // namespace frontend
