#pragma once
// What the description panel says about the race just drawn: its target, by mode, and its
// prizes. Times are written minutes:seconds ("2:30"), prizes and speeds in the general number
// format ("1875", "27").
#include "shell/GameTypes.h"

#include <string>

namespace frontend {

class RaceDescription {
public:
    /// The target line of `mode` for `laps` laps, `targetSpeed` mph and `targettime` s.
    static std::string targetText(shell::GameModes mode, int laps, float targetSpeed, float targettime);
    static std::string prizeText(float prize);
    /// The mode's name on the menu ("CLASSIC RACE").
    static const char* title(shell::GameModes mode);
};

}  // namespace frontend
