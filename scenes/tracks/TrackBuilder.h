#pragma once
// Builds a track scene from its data file (data/tracks/<name>.json): the road, walls, land and
// bridge; the waypoint node triggers and the start/finish line with the mode's race
// controller on it; the start grid with the player's bicycle and eight opponents; the node
// paths the riders and the restart use; the cameras, the HUD and the scenery. Any course
// that parses makes a complete race scene: a new track is a new data file.
#include "shell/GameTypes.h"

#include <string>

namespace scenes {

/// Layer of the bridge's parapets: they do not stop bicycles until the race has run a
/// little way (the distance read-out moves them to layer 0).
inline constexpr int kBridgeWallLayer = 9;

/// Builds the track of `mode` (its scene's data file) into the scene being built, with the
/// mode's controller on the start/finish line. False (one log line) if the data file is
/// missing or unusable.
bool buildTrack(shell::GameModes mode);
/// The same with the course of another track's data file: any course races any mode.
bool buildTrack(shell::GameModes mode, const std::string& layoutName);

}  // namespace scenes
