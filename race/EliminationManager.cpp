#include "race/EliminationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "frontend/startScript.h"
#include "race/Game_Statics.h"
#include "race/PlaceDecision.h"
#include "race/RaceClock.h"
#include "race/RaceReadouts.h"
#include "race/RaceStatus.h"
#include "race/ResultTexts.h"
#include "race/RetryCountdown.h"
#include "race/TimedPopUp.h"
#include "racemodel/Car.h"
#include "racemodel/RaceController.h"
#include "racemodel/RaceEvents.h"
#include "racemodel/RaceModes.h"

#include <cmath>

namespace race {

engine::Ref<EliminationManager> EliminationManager::eliminationManager;

namespace {
const bool registered = engine::registerProcessReset([] { EliminationManager::eliminationManager.reset(); });
}  // namespace

EliminationManager::EliminationManager() : RaceFlow(shell::GameModes::elimination) {}

void EliminationManager::awake() {
    eliminationManager = this;
    RaceFlow::awake();
}

void EliminationManager::start() {
    RaceFlow::start();
    timerInitialiser = startTimerRandom = frontend::startScript::targettime;
    intervalAmount = frontend::startScript::targettime / kIntervals;
    writeClock();
    if (!bikeRideOn) bikeRideOn = mainPlayer;
    eliminated.reserve(kIntervals);
    TimedPopUp::makeRoom(elimination_image, popUpMessage_);
}

// --- the race clock and the eliminations

void EliminationManager::StartCounDown() {
    RaceClock::runDown(startTimerRandom, engine::Time::deltaTime());
    if (eliminationDue()) {
        eliminateLast();
        timerInitialiser -= intervalAmount;
    }
    writeClock();
    TimedPopUp::hideWhenDue(elimination_image, timeWhenDisappear);
    if (RaceClock::ranOut(startTimerRandom) && !scoreShown) decideOnFreshOrder();
}

// An interval has ended. The clock steps past zero rather than onto it, so the third
// interval's end is normally the time-out, not an elimination.
bool EliminationManager::eliminationDue() const {
    return std::abs(startTimerRandom) <= timerInitialiser - intervalAmount;
}

// The last rider of the order as it stands this moment leaves every list before anything
// else looks at it; then the pop-up, the board, and the player's loss or the opponent's
// bicycle taken off the course.
void EliminationManager::eliminateLast() {
    auto* order = racemodel::RaceController::raceController.get();
    if (!order) return;
    order->ManualUpdate();
    if (order->newwCarlist.empty() || !order->newwCarlist.back()) return;
    racemodel::Car& rider = *order->newwCarlist.back();
    lastEliminatedcar = &rider;
    eliminated.push_back(rider.gameObject().name());
    EnableText();
    order->removeRider(rider);
    if (game_statics) game_statics->Update_List();
    racemodel::RaceEvents::riderEliminated.raise(rider);
    if (rider.isPlayer()) playerEliminated();
    else if (rider.gameObject().compareTag("Enemy")) engine::destroyImmediate(rider.gameObject());
}

// Out of the race: a retry on offer after a fall is over too.
void EliminationManager::playerEliminated() {
    RetryCountdown::close(*this, replayPanel);
    ShowLoosePanel();
}

void EliminationManager::EnableText() {
    if (!lastEliminatedcar) return;
    popUpMessage_.assign(lastEliminatedcar->gameObject().name()).append(" is Eliminated. ");
    TimedPopUp::show(elimination_image, popUpMessage_, timeWhenDisappear, timeToAppear);
}

std::optional<float> EliminationManager::nextElimination() const {
    const float at = timerInitialiser - intervalAmount;
    if (scoreShown || RaceStatus::over() || at <= 0) return std::nullopt;
    return at;
}

// --- the result

// The same rules at the finish line and at the time-out: any of the first three wins.
void EliminationManager::decide() {
    if (scoreShown || leaving()) return;
    decideByPlace();
}

void EliminationManager::writeLossPlace() {
    if (!Player_lose_pos) return;
    const std::string name = bikeRideOn ? bikeRideOn->name() : std::string();
    if (lastEliminatedcar && lastEliminatedcar->isPlayer()) Player_lose_pos->setText(name + " is Eliminated.");
    else Player_lose_pos->setText(RaceReadouts::rankEntry(name, racemodel::RaceController::playerCyclePos));
}

void EliminationManager::Calculate_All_AvgSpeed() {
    if (auto* order = racemodel::RaceController::raceController.get()) order->rankByLapSpeed(targetlap);
}

float EliminationManager::leaderLapSpeed() const {
    const auto* order = racemodel::RaceController::raceController.get();
    const auto& riders = raceOrder();
    return order && !riders.empty() ? order->lapSpeedOf(riders.front().get()) : 0.f;
}

void EliminationManager::writeHeadlines(float) {
    const std::string speed = ResultTexts::leaderLapSpeedText(leaderLapSpeed());
    ResultTexts::writeIfActive(lastLapDistanceText, speed);
    ResultTexts::writeIfActive(lastLapAvgDistanceLooseText, speed);
    const std::string earned = ResultTexts::earnedText(wonAmount);
    ResultTexts::writeIfActive(wonamountTextWin, earned);
    ResultTexts::writeIfActive(looseamountTextFailed, earned);
}

}  // namespace race
