/*
 * Sets the shared status to paused before asking the race manager, if one exists, to begin its
 * countdown.
 */
#include "scenes/DirectRaceStart.h"

#include "race/RaceManager.h"
#include "shell/tarnwell_engine.h"

namespace scenes {

void DirectRaceStart::start() {
    shell::tarnwell_engine::gameStatus = shell::GameState::gamePause;
    if (auto* manager = race::RaceManager::raceManager.get()) manager->CallWaitCorutine();
}

} // namespace scenes
