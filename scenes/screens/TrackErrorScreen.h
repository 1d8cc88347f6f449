#pragma once
// What a track scene holds when its track could not be built: the menu's backdrop and a panel
// "trackErrorPanel" that names the track and the reason ("trackErrorText"), with a MENU button.
#include <string>

namespace scenes {

void buildTrackErrorScreen(const std::string& track, const std::string& reason);

}  // namespace scenes
