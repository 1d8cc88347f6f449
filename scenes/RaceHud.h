#pragma once
// The race HUD of a track scene, wired to its race controller: the clock, position and lap
// read-outs, the countdown, the pause button and the result panels.
namespace race {
class RaceManager;
}

namespace scenes {

void buildRaceHud(race::RaceManager& manager);

} // namespace scenes
