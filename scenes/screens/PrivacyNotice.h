#pragma once
// The privacy notice's words, one text for the boot's first-start notice and the menu's.

#include <string>

namespace scenes {

/// What the game keeps and what the ad partners receive, in two paragraphs.
std::string privacyNotice();

}  // namespace scenes
