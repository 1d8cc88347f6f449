#pragma once
// The race set-up of the menu. Picking a mode draws the race parameters into these
// process-wide fields, by the rule of the mode's row in the mode table; the track's race
// controller reads them when the race starts.
#include "engine/core/Behaviour.h"
#include "shell/GameTypes.h"

#include <array>

namespace frontend {

class startScript : public engine::Behaviour {
public:
    static int targetlap;                                        // 1..3
    static float targettime;                                     // seconds, 150 a lap
    static float targetSpeed;                                    // miles per hour (checkpoint mode)
    static float istPrizeValue, sndPrizeValue, thirdPrizeValue;  // cash

    /// The target average speeds a checkpoint race draws from (mph).
    static constexpr std::array<float, 11> targetavgspeedsRandom{25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35};
    /// The target of the tutorial's checkpoint race (mph).
    static constexpr float kTutorialTargetSpeed = 25;
    static constexpr float kSecondsPerLap = 150;

    /// Draws the race parameters of `mode` with `laps` laps (1..3): 150 s a lap, and the
    /// prizes by the mode's rule. A mode with fixed prizes leaves `targetSpeed` as it was.
    static void setRaceParameters(shell::GameModes mode, int laps);

private:
    static void drawTargetSpeedPrizes();
};

}  // namespace frontend
