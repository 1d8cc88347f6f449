#include "opponents/CarEngine.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "opponents/EnemyControlHub.h"
#include "opponents/EnemyMover.h"
#include "race/EliminationManager.h"
#include "shell/tarnwell_engine.h"

#include <algorithm>

namespace opponents {

void CarEngine::awake() {
    if (!linkToBike) linkToBike = getComponent<EnemyMover>();
    if (!outsideEnemyControls) outsideEnemyControls = getComponent<EnemyControlHub>();
}

void CarEngine::update() {
    EnemyControlHub* hub = outsideEnemyControls.get();
    if (!hub) return;
    const bool avoiding = linkToBike && linkToBike->avoiding;
    if (shell::tarnwell_engine::gameStatus == shell::GameState::gamePlay) {
        if (hub->EnemyrearBrakeOn || avoiding)
            hub->EnemyVertical = 0;
        else
            hub->EnemyVertical = std::clamp(hub->EnemyVertical + engine::Time::deltaTime() * 0.6f, 0.f, maxMotorTorque);
        hub->EnemyrearBrakeOn = avoiding;
    }
    // In the elimination race opponents hold their brakes until the race clock runs.
    if (engine::Engine::current().activeScene().name() == "EliminationMode") {
        const auto* elimination = race::EliminationManager::eliminationManager.get();
        hub->EnemyrearBrakeOn = !(elimination && elimination->canStartCountDown);
    }
}

} // namespace opponents
