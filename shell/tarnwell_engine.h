#pragma once
// The boot controller. It holds the process-wide race state that input, opponents and the
// race controllers read: the game state, the mode and race type picked in the menu, the
// opponents' names and whether reminders stay in the profile.
#include "engine/Behaviour.h"
#include "shell/GameTypes.h"

#include <string>
#include <vector>

namespace shell {

class tarnwell_engine : public engine::Behaviour {
public:
    static GameState gameStatus;
    static GameModes gameModeStatus;
    static RaceType raceTypeStatus;
    static engine::Ref<tarnwell_engine> instance;
    static std::vector<std::string> namesOfEnemies;
    static bool isnotification_block;
};

} // namespace shell
