#pragma once
// The race set-up of the menu. Picking a mode draws the race parameters into these
// process-wide fields, which the track's race controller reads when the race starts.
#include "engine/core/Behaviour.h"
#include "shell/GameTypes.h"

namespace frontend {

class startScript : public engine::Behaviour {
public:
    static int targetlap;           // 1..3
    static float targettime;        // seconds, 150 a lap
    static float targetSpeed;       // miles per hour (checkpoint mode)
    static float istPrizeValue, sndPrizeValue, thirdPrizeValue;  // cash

    /// The parameters the menu draws for `mode`, with `laps` laps (a track started directly).
    static void setRaceParameters(shell::GameModes mode, int laps);
};

} // namespace frontend
