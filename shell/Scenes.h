#pragma once
// The scene names the game loads by. The track scenes are the modes' own: racemodel/RaceModes.h.

namespace shell {

inline constexpr const char* kMainMenuScene = "Orvel_MainMenu";

}  // namespace shell
