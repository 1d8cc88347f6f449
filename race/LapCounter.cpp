/*
 * Runs a race the player wins by meeting two conditions together: an average speed and a place by
 * distance. Speed samples gather in one list, and each closed lap turns them into one entry of the
 * lap averages. The race ends either at the line or when the clock runs out. decide() closes the
 * last lap, judges both conditions and re-ranks the order by lap speed before it opens a panel;
 * the overrides after it supply the loss lines, the prize and the headlines.
 */
#include "race/LapCounter.h"

#include "bike/SoundManager.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Style.h"
#include "engine/ui/Text.h"
#include "frontend/startScript.h"
#include "race/DistanceCalc.h"
#include "race/PlaceDecision.h"
#include "race/ResultTexts.h"
#include "race/TimedPopUp.h"
#include "racemodel/Car.h"
#include "racemodel/RaceController.h"
#include "racemodel/RaceEvents.h"
#include "racemodel/RaceModes.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace race {

engine::Ref<LapCounter> LapCounter::lapCounter;
const glm::vec4 LapCounter::kConditionMet = engine::ui::style::kGood;
const glm::vec4 LapCounter::kConditionMissed = engine::ui::style::rgb(0x000000);

namespace {
const bool registered = engine::registerProcessReset([] { LapCounter::lapCounter.reset(); });

// Gives null when the parent is unset, the child is not found or it has no Text; colour() accepts
// that null.
engine::ui::Text* childText(const engine::Ref<engine::ui::Text>& parent, const char* name) {
    engine::Transform* t = parent ? parent->transform().find(name) : nullptr;
    return t ? t->gameObject().getComponent<engine::ui::Text>() : nullptr;
}

// A missed condition reads black; on the dark panel its outline turns light.
void colour(engine::ui::Text* text, bool met) {
    if (!text) return;
    text->setColor(met ? LapCounter::kConditionMet : LapCounter::kConditionMissed);
    const glm::vec4 outline = met ? engine::ui::style::kTextOutline : engine::ui::style::rgb(0xFFFFFF, 0.85f);
    text->setEffect(engine::ui::TextEffect::Outline, outline, {2.f, 2.f});
}
}  // namespace

LapCounter::LapCounter() : RaceFlow(shell::GameModes::checkPoint) { timerCountMax = 10; }

void LapCounter::awake() {
    lapCounter = this;
    RaceFlow::awake();
}

void LapCounter::start() {
    RaceFlow::start();
    bikeRideOn = mainPlayer;
    AvgSpeedsInLaps.clear();
    AvgSpeedsInLaps.reserve(racemodel::Car::lapsReserved);
    targetSpeed = frontend::startScript::targetSpeed;
    speeds.clear();
    // Reserves room for the race time plus some spare seconds, so that adding samples within that
    // span does not reallocate. A negative start time is raised to 0 before the conversion to an
    // unsigned size.
    speeds.reserve(static_cast<std::size_t>((std::max(startTimer, 0.f) + kSpareSeconds) * kSamplesPerSecond));
    TimedPopUp::makeRoom(presentLapAvgSpeed, lapMessage_);
}

// --- lap speeds

void LapCounter::CalculateSpeed() { speeds.push_back(playerSpeed()); }

// Closes a lap: samples of 20, 24 and 28 store an average of 24, and the list starts afresh. Each
// call adds an entry, even without samples, when it is 0, so it must run once per lap.
float LapCounter::returnAverage() {
    const float sum = std::accumulate(speeds.begin(), speeds.end(), 0.f);
    const float average = speeds.empty() ? 0.f : sum / static_cast<float>(speeds.size());
    AvgSpeedsInLaps.push_back(average);
    lapMessage_.assign("Avg Speed - ").append(engine::format::number(average));
    TimedPopUp::show(presentLapAvgSpeed, lapMessage_, timeWhenDisappear, timeToAppear);
    speeds.clear();
    return average;
}

// Each closed lap weighs the same however many samples it had: laps of 20 and 30 give 25. The lap
// being ridden counts only after returnAverage() has closed it.
float LapCounter::CheckLabSpeedInlaps() const {
    if (AvgSpeedsInLaps.empty()) return 0.f;
    return std::accumulate(AvgSpeedsInLaps.begin(), AvgSpeedsInLaps.end(), 0.f) /
           static_cast<float>(AvgSpeedsInLaps.size());
}

void LapCounter::Calculate_All_AvgSpeed() {
    if (auto* order = racemodel::RaceController::raceController.get()) order->rankByLapSpeed(target_lap);
}

// --- the clock and the line

void LapCounter::StartCounDown() {
    const bool ranOut = runClock();
    // Hiding comes before the decision, because decide() closes the last lap and so shows the
    // pop-up anew with its own time to disappear.
    TimedPopUp::hideWhenDue(presentLapAvgSpeed, timeWhenDisappear);
    if (ranOut) decideOnFreshOrder();
}

// The first exit, at the start, finds no lap done; each lap done before the last closes its
// average; the last ends the race. Once the race is scored the line changes nothing.
void LapCounter::playerLeftLine() {
    const int lap = playerCar ? playerCar->currentLap : 0;
    if (lap <= 0 || scoreShown) return;
    // With three laps to ride, the exits with 1 and 2 laps done close a lap and the exit with 3
    // ends the race.
    if (lap < target_lap) {
        returnAverage();
        return;
    }
    // The last lap is left for decide() to close, as it also does at the time-out; closing it here
    // too would add a lap of 0. The car is set at this point, since without one the lap is 0 and
    // the method has returned.
    racemodel::RaceEvents::riderFinished.raise(*playerCar);
    decideOnFreshOrder();
}

// --- the result

// The place by distance is the one the order had before the re-ranking.
void LapCounter::decide() {
    if (scoreShown || leaving()) return;
    // The last lap, finished or not, has to be closed before the race average is taken, or its
    // samples would be missing from it.
    returnAverage();
    avginthreelap = CheckLabSpeedInlaps();
    const int placeByDistance = racemodel::RaceController::playerCyclePos;
    Calculate_All_AvgSpeed();
    // With a target of 25 and three winning places, 25 in third place wins, while 26 in fourth or
    // 24 in first loses. A place below 1 does not win.
    won_ = avginthreelap >= targetSpeed && placeByDistance >= 1 && placeByDistance <= mode().finish.winningPlaces;
    if (won_) ShowWinPanel();
    else ShowLoosePanel();
}

void LapCounter::writeLossPlace() {
    RaceFlow::writeLossPlace();
    const int placeByDistance = racemodel::RaceController::playerCyclePos;
    // Each line is coloured by its own condition, so the panel shows which of the two was missed.
    colour(Player_lose_pos.get(), placeByDistance >= 1 && placeByDistance <= mode().finish.winningPlaces);
    engine::ui::Text* speedLine = childText(Player_lose_pos, "player_speed");
    colour(speedLine, avginthreelap >= targetSpeed);
    if (speedLine)
        speedLine->setText("Average Speed " + std::to_string(ResultTexts::wholeSpeed(avginthreelap)) + " MPH");
}

// The place is decided on the order as the race left it: re-ranked by lap speed, or by
// distance after a retry offer ran out.
void LapCounter::beforePaying() {
    const auto& order = raceOrder();
    // With fewer than three riders the places left over are set to null.
    firstCycle = order.size() > 0 ? order[0] : nullptr;
    scndCycle = order.size() > 1 ? order[1] : nullptr;
    thirdCycle = order.size() > 2 ? order[2] : nullptr;
    const PlaceDecision result = PlaceDecision::decide(order, mode().finish.winningPlaces);
    wonAmount = result.prize;
    // The place comes from the order as it stands now, but the verdict is the one decide() reached
    // on the place by distance, so the two can differ.
    racemodel::RaceEvents::raceDecided.raise(result.place, won_);
}

// The average passed in is not used: these lines show the player's distance, 0 without a
// DistanceCalc, and the lap speed of the order's first rider.
void LapCounter::writeHeadlines(float) {
    const float ridden = DistanceCalc::distanceCalc ? DistanceCalc::distanceCalc->distanceTravelled : 0.f;
    const std::string distance = engine::format::f0(ridden);
    ResultTexts::writeIfActive(lastLapDistanceText, distance);
    ResultTexts::writeIfActive(lastLapAvgDistanceLooseText, distance);
    const auto* order = racemodel::RaceController::raceController.get();
    const auto& riders = raceOrder();
    const float leader = order && !riders.empty() ? order->lapSpeedOf(riders.front().get()) : 0.f;
    const std::string speed = ResultTexts::leaderLapSpeedText(leader);
    ResultTexts::writeIfActive(lastLapAvgSpeedText, speed);
    ResultTexts::writeIfActive(lastLapAvgSpeedLooseText, speed);
}

// --- pause

void LapCounter::paused() {
    if (bike::SoundManager::instance) bike::SoundManager::instance->is_sound = false;
}

void LapCounter::resumed() {
    // The flag is not simply set back to true; Check_sound() is left to settle it.
    if (bike::SoundManager::instance) bike::SoundManager::instance->Check_sound();
}

}  // namespace race
