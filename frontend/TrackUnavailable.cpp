#include "frontend/TrackUnavailable.h"

#include "shell/LoadingScript.h"
#include "shell/PlayerPrefsScript.h"
#include "shell/Scenes.h"

namespace frontend {

void TrackUnavailable::awake() {
    loaded_ = shell::LoadingScript::callStart.subscribe([this] { showPanel(); });
}

void TrackUnavailable::onDestroy() { loaded_.reset(); }

void TrackUnavailable::showPanel() {
    if (auto* screen = shell::LoadingScript::loadingScript.get()) screen->LoadingFalse();
    invoke("GotoHome", returnAfterSeconds, [this] { GotoHome(); });
}

void TrackUnavailable::GotoHome() {
    if (leaving_) return;
    leaving_ = true;
    cancelInvoke("GotoHome");
    shell::PlayerPrefsScript::ClickAsync(shell::kMainMenuScene);
}

}  // namespace frontend
