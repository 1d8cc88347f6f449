#pragma once
// "Orvel_MainMenu": the game's title and one card per track; a track whose scene is not built
// yet shows its card greyed out.

namespace scenes {

void buildMainMenuScene();

}  // namespace scenes
