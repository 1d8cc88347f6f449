/*
 * Keeps its object across scene loads and asks the host every frame, destroying the object as soon
 * as no desktop splash is visible.
 */
#include "shell/SplashScreen.h"

#include "engine/core/GameObject.h"
#include "platform/DesktopHost.h"

namespace shell {

void SplashScreen::awake() { engine::dontDestroyOnLoad(gameObject()); }

void SplashScreen::update() {
    if (!hostSplashVisible()) engine::destroy(gameObject());
}

bool SplashScreen::hostSplashVisible() {
    const auto* desktop = dynamic_cast<const platform::DesktopHost*>(&platform::HostActivity::ctx());
    return desktop && desktop->splashVisible();
}

}  // namespace shell
