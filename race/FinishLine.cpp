/*
 * Tells whether a rider leaving the line has finished and sends finished opponents to a delayed
 * stop. The rule is kept by pointer and must outlive this object; the shrinking delay belongs to
 * the caller.
 */
#include "race/FinishLine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "opponents/EnemyMover.h"
#include "racemodel/Car.h"
#include "racemodel/RaceModes.h"

namespace race {

bool FinishLine::finished(const racemodel::Car* rider, int targetLaps) const {
    return rule_->lapsFinish && rider && rider->currentLap >= targetLaps;
}

racemodel::Car* FinishLine::opponentLeft(engine::Behaviour& host, engine::GameObject& rider, int targetLaps,
                                         float& duration) const {
    auto* car = rider.getComponentInParent<racemodel::Car>();
    // This comes before the delay is touched, so an unfinished rider's exit does not shorten it.
    if (!finished(car, targetLaps) || rule_->opponents != racemodel::OpponentStop::eachPastTheLine) return nullptr;
    duration -= 0.1f;
    host.startRoutine(stopAfter(rider.getComponentInParent<opponents::EnemyMover>(), duration), "Stop_enemy");
    return car;
}

engine::Routine FinishLine::stopAfter(engine::Ref<opponents::EnemyMover> rider, float wait) {
    if (wait > 0) co_await engine::seconds(wait);
    // Tested after the wait, because the bicycle may be gone by then.
    if (rider) rider->is_stop = true;
}

}  // namespace race
