#pragma once
// What stands around a track: trees, grandstands with a crowd, the start arch, and the
// barriers and cones the riders must steer round.
#include "scenes/tracks/TrackLayout.h"

namespace scenes {

void buildScenery(const TrackLayout& t);

}  // namespace scenes
