#pragma once
// The games service's achievements and leaderboard screens in the main menu.
#include "engine/core/GameObject.h"

namespace scenes {

void buildGamesServiceScreens(engine::GameObject& canvas);

}  // namespace scenes
