/*
 * Runs in late update, matches the group to the game status and calls setActive only on a change.
 */
#include "race/RaceHudVisibility.h"

#include "engine/core/GameObject.h"
#include "shell/tarnwell_engine.h"

namespace race {

void RaceHudVisibility::lateUpdate() {
    if (!raceGroup) return;
    const bool racing = shell::tarnwell_engine::gameStatus != shell::GameState::gameOver;
    if (raceGroup->activeSelf() != racing) raceGroup->setActive(racing);
}

}  // namespace race
