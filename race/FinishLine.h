#pragma once
// The finish rule on the start/finish line's trigger volume. A rider that leaves the volume
// with the target laps done has finished (its lap was counted on the first waypoint, inside
// or before the volume). The player's finish decides the race. A finished opponent rolls on
// past the line and is stopped after a delay that shrinks by 0.1 s with every finishing exit
// (1.0 s, 0.9 s, ...; from the eleventh on it is stopped at once), so the field comes to a
// halt one by one.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine
namespace racemodel {
class Car;
struct FinishRule;
}  // namespace racemodel
namespace opponents {
class EnemyMover;
}

namespace race {

class FinishLine {
public:
    explicit FinishLine(const racemodel::FinishRule& rule) : rule_(&rule) {}

    /// Whether `rider` leaving the line has finished the race.
    bool finished(const racemodel::Car* rider, int targetLaps) const;
    /// An opponent left the line. If it has finished, it is stopped after the next delay:
    /// `duration` shrinks by 0.1 and is the wait (scaled time), run as the routine
    /// "Stop_enemy" of `host`. Returns the opponent's record if it has finished.
    racemodel::Car* opponentLeft(engine::Behaviour& host, engine::GameObject& rider, int targetLaps,
                                 float& duration) const;

private:
    static engine::Routine stopAfter(engine::Ref<opponents::EnemyMover> rider, float wait);

    const racemodel::FinishRule* rule_;
};

}  // namespace race
