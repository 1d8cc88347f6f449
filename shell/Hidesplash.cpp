/*
 * Asks the host activity to hide its splash view on start.
 */
#include "shell/Hidesplash.h"

#include "platform/HostActivity.h"

namespace shell {

void Hidesplash::start() { platform::HostActivity::ctx().hideSplashView(); }

}  // namespace shell
