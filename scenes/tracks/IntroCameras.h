#pragma once
// The track's opening fly-around: the intro camera "aroundCamera", the point it circles
// ("cameraTarget", over the middle of the start grid) and "camSwitcher", which runs the
// intro after the loading screen and then hands over to the race camera.
namespace scenes {

class TrackLayout;

/// Builds the intro into the track being built. Call after the race camera "RaceCamera"
/// exists: it stays off until the intro ends.
void buildIntroCameras(const TrackLayout& track);

}  // namespace scenes
