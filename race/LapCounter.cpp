#include "race/LapCounter.h"

#include "engine/core/ProcessState.h"
#include "race/PlaceDecision.h"
#include "racemodel/RaceEvents.h"
#include "racemodel/RaceModes.h"

namespace race {

engine::Ref<LapCounter> LapCounter::lapCounter;

namespace {
const bool registered = engine::registerProcessReset([] { LapCounter::lapCounter.reset(); });
}  // namespace

LapCounter::LapCounter() : RaceFlow(shell::GameModes::checkPoint) { timerCountMax = 10; }

void LapCounter::awake() {
    lapCounter = this;
    RaceFlow::awake();
}

void LapCounter::decide() {
    const auto& order = raceOrder();
    if (scoreShown || leaving()) return;
    const PlaceDecision result = PlaceDecision::decide(order, mode().finish.winningPlaces);
    wonAmount = result.prize;
    if (result.won) ShowWinPanel();
    else ShowLoosePanel();
    racemodel::RaceEvents::raceDecided.raise(result.place, result.won);
}

void LapCounter::writeHeadlines(float) {}

}  // namespace race
