#include "race/TimeTrailManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "opponents/EnemyMover.h"
#include "race/PlaceDecision.h"
#include "racemodel/Car.h"
#include "racemodel/RaceEvents.h"
#include "racemodel/RaceModes.h"

namespace race {

engine::Ref<TimeTrailManager> TimeTrailManager::timeTrailManager;

namespace {
const bool registered = engine::registerProcessReset([] { TimeTrailManager::timeTrailManager.reset(); });

constexpr float kStopDelay = 0.5f;  // seconds of scaled time from the result to the field's stop
}  // namespace

TimeTrailManager::TimeTrailManager() : RaceFlow(shell::GameModes::timetrail) {}

void TimeTrailManager::awake() {
    timeTrailManager = this;
    RaceFlow::awake();
}

// The clock has run out: first place wins, second and third are paid on the loss panel.
void TimeTrailManager::decide() {
    if (scoreShown || leaving()) return;
    decideByPlace();
    startRoutine(Stop_enemy(), "Stop_enemy");
}

engine::Routine TimeTrailManager::Stop_enemy() {
    co_await engine::seconds(kStopDelay);
    for (const auto& rider : raceOrder()) {
        if (!rider || !rider->gameObject().compareTag("Enemy")) continue;
        if (auto* mover = rider->gameObject().getComponent<opponents::EnemyMover>()) mover->is_stop = true;
    }
}

}  // namespace race
