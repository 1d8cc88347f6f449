#pragma once
// Starts the race as soon as the track is ready, for tracks opened without the intro fly-over:
// the race holds still and the countdown begins.
#include "engine/Behaviour.h"

namespace scenes {

class DirectRaceStart : public engine::Behaviour {
public:
    void start() override;
};

} // namespace scenes
