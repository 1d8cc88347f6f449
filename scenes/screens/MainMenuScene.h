#pragma once
// "Orvel_MainMenu": home with the balances and the level, the mode list, the garage (an empty
// stand for now), the race description with its start, and the pop-in prompts (settings, name
// entry, exit, privacy, the service screen), all driven by the menu's controller.

namespace scenes {

void buildMainMenuScene();

}  // namespace scenes
