/*
 * Two callbacks share the hub's drive input and brake flag: the frame update ramps or zeroes the
 * drive, and the call from the bicycle's physics step can overwrite both just before it rides.
 */
#include "opponents/CarEngine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "opponents/EnemyControlHub.h"
#include "opponents/EnemyMover.h"
#include "racemodel/RaceEvents.h"
#include "shell/tarnwell_engine.h"

#include <algorithm>

namespace opponents {

void CarEngine::awake() {
    if (!linkToBike) linkToBike = getComponent<EnemyMover>();
    if (!outsideEnemyControls) outsideEnemyControls = getComponent<EnemyControlHub>();
    // The callback captures `this`, so the subscription must not outlive the component;
    // `onDestroy` resets it.
    clock_ = racemodel::RaceEvents::clockRunning.subscribe([this](bool running) { clockRunning_ = running; });
}

void CarEngine::onDestroy() { clock_.reset(); }

void CarEngine::update() {
    EnemyControlHub* hub = outsideEnemyControls.get();
    if (!hub) return;
    const bool avoiding = linkToBike && linkToBike->avoiding;
    if (shell::tarnwell_engine::gameStatus == shell::GameState::gamePlay) {
        // Tests the flag as last left, before it is renewed below, so a brake held earlier still
        // zeroes the drive this frame. From zero, the 0.5 cap takes about 0.83 s to reach.
        if (hub->EnemyrearBrakeOn || avoiding) hub->EnemyVertical = 0;
        else
            hub->EnemyVertical = std::clamp(hub->EnemyVertical + engine::Time::deltaTime() * 0.6f, 0.f, maxMotorTorque);
        // Also releases the brake once `avoiding` clears, which `afterSensing` skips when no ray
        // hit.
        hub->EnemyrearBrakeOn = avoiding;
    }
    // In the elimination race opponents hold their brakes until the race clock runs.
    if (shell::tarnwell_engine::gameModeStatus == shell::GameModes::elimination) hub->EnemyrearBrakeOn = !clockRunning_;
}

void CarEngine::afterSensing(bool sawSomething) {
    EnemyControlHub* hub = outsideEnemyControls.get();
    const EnemyMover* bike = linkToBike.get();
    if (!hub || !bike) return;
    if (sawSomething) hub->EnemyrearBrakeOn = bike->avoiding;
    // Slow down in sharp turns, whatever the throttle was.
    if (bike->targetSteerAngle > sharpTurnAngle || bike->targetSteerAngle < -sharpTurnAngle)
        hub->EnemyVertical = sharpTurnThrottle;
}

}  // namespace opponents
