#pragma once
// Builds a track scene from its data file (data/tracks/<name>.json): the road, walls, land and
// bridge; the waypoint node triggers and the start/finish line with the race controller on
// it; the start grid with the player's bicycle and eight opponents; the node paths the riders
// and the restart use; the cameras, the HUD and the scenery. Any course that parses makes a
// complete race scene: a new track is a new data file.
#include <string>

namespace scenes {

/// Layer of the bridge's parapets: they do not stop bicycles until the race has run a
/// little way (the distance read-out moves them to layer 0).
inline constexpr int kBridgeWallLayer = 9;

/// Builds the named track into the scene being built. False (one log line) if its data file
/// is missing or unusable.
bool buildTrack(const std::string& name);

} // namespace scenes
