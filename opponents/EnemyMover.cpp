#include "opponents/EnemyMover.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "opponents/CarEngine.h"

namespace opponents {

void EnemyMover::start() {
    // A new player's first three finished races: every opponent may pedal flat out.
    if (engine::prefs().getInt("Game_Play_Count") < 3)
        if (auto* engine = getComponent<CarEngine>()) engine->maxMotorTorque = 4;
}

} // namespace opponents
