#pragma once
// The scene names the game loads by.

namespace shell {

inline constexpr const char* kMainMenuScene = "Orvel_MainMenu";
inline constexpr const char* kClassicScene = "ClassicRaceMode";
inline constexpr const char* kCheckpointScene = "DriftTrackCheckpoint";
inline constexpr const char* kEliminationScene = "EliminationMode";
inline constexpr const char* kTimeTrialScene = "TimeTrailMode";

} // namespace shell
