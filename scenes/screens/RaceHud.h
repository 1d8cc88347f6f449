#pragma once
// The race HUD of a track scene, wired to its race controller, laid out for a phone held
// sideways: place, laps and the clock across the top, the standings board down the left,
// the minimap and the distance ridden on the right, the speed, nitro and reverse within
// the thumbs' reach at the bottom, the pause button in the corner, and the countdown and
// the result panels in the middle, then the retry panel and the pause panel over all of it.
// Every race button calls the controller by its handler name. Everything is compact,
// translucent chips with outlined type over the 3D view: no layer covers the whole screen
// while the race runs (the pause panel's backdrop dims it only while paused).
namespace race {
class RaceFlow;
}

namespace scenes {

class TrackLayout;

void buildRaceHud(race::RaceFlow& manager, const TrackLayout& track);

}  // namespace scenes
