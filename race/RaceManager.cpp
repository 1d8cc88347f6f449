#include "race/RaceManager.h"

#include "engine/core/ProcessState.h"
#include "race/PlaceDecision.h"
#include "race/ResultTexts.h"
#include "racemodel/RaceEvents.h"
#include "racemodel/RaceModes.h"

namespace race {

engine::Ref<RaceManager> RaceManager::raceManager;

namespace {
const bool registered = engine::registerProcessReset([] { RaceManager::raceManager.reset(); });
}  // namespace

void RaceManager::awake() {
    raceManager = this;
    RaceFlow::awake();
}

// A race is decided once: a second pass through the line, or the clock running out after the
// finish, changes nothing; nor does anything once the race is being left.
void RaceManager::ShowResult() {
    if (scoreShown || leaving() || raceOrder().size() < 3) return;
    decideByPlace([this](const PlaceDecision& result) { winnerString = result.won ? "You Win" : "You loose"; });
}

void RaceManager::retryTimedOut() {
    winnerString = "You loose";
    ShowLoosePanel();
}

void RaceManager::writeHeadlines(float average) {
    ResultTexts::writeIfActive(lastLapPosTextWin, winnerString);
    ResultTexts::writeIfActive(lastLapPosTextLoose, winnerString);
    const std::string speed = ResultTexts::bestSpeedText(average);
    ResultTexts::writeIfActive(lastLapDistanceTextWin, speed);
    ResultTexts::writeIfActive(lastLapDistanceLooseText, speed);
}

}  // namespace race
