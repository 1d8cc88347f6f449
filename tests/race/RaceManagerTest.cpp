// The classic race's flow on the real track: countdown, clock, finish line and result.
#include "RaceFixture.h"

#include "bike/SoundManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "opponents/EnemyMover.h"
#include "racemodel/Car.h"
#include "racemodel/RaceEvents.h"
#include "shell/tarnwell_engine.h"

#include <string>
#include <vector>

namespace {

using racetest::RaceFixture;
using shell::GameState;
using shell::tarnwell_engine;

class RaceManagerTest : public RaceFixture {};

struct CallRecorder : bike::SoundManager {
    std::string calls;
    void three_sound() override { calls += "three "; }
    void two_sound() override { calls += "two "; }
    void one_sound() override { calls += "one "; }
    void now_sound() override { calls += "now"; }
};

TEST_F(RaceManagerTest, AOneLapRaceShowsTwoThirtyAndStartsAboutFourSecondsAfterTheCountdownBegins) {
    // The fixture starts the countdown the way the intro hands over when it ends.
    engine.frame(1.f / 60.f);
    EXPECT_EQ(manager().timerCountText->text(), "2:30");
    EXPECT_EQ(manager().target_lap, 1);
    EXPECT_EQ(tarnwell_engine::gameStatus, GameState::gamePause);
    EXPECT_FALSE(manager().pauseBTN->interactable());
    runSeconds(4.0f);
    EXPECT_EQ(tarnwell_engine::gameStatus, GameState::gamePause);
    runSeconds(0.2f);
    EXPECT_EQ(tarnwell_engine::gameStatus, GameState::gamePlay);
    EXPECT_TRUE(manager().canStartCountDown);
    EXPECT_TRUE(manager().pauseBTN->interactable());
    EXPECT_EQ(manager().timerCountText->text(), "2:29");
}

TEST_F(RaceManagerTest, TheClockRunningOutWhileFirstWinsTheFirstPrizeAndLaterZerosChangeNothing) {
    holdField();
    runSeconds(4.5f);
    // Put the player ahead of the field, then let the clock run out.
    ridePlayer(layout.length() - 6.f, 30.f);
    manager().startTimer = 0.05f;
    runSeconds(0.5f);
    ASSERT_TRUE(manager().scoreShown);
    EXPECT_EQ(manager().winnerString, "You Win");
    EXPECT_FLOAT_EQ(manager().wonAmount, 7500);
    EXPECT_EQ(tarnwell_engine::gameStatus, GameState::gameOver);
    EXPECT_TRUE(manager().winPanel->activeInHierarchy());

    manager().winnerString = "kept";
    manager().startTimer = -3;
    runSeconds(0.5f);
    EXPECT_EQ(manager().winnerString, "kept");
    EXPECT_EQ(manager().timerCountText->text(), "0:00");
}

TEST_F(RaceManagerTest, LeavingTheLineWithTooFewLapsChangesNothingAndAFullLapFinishes) {
    runSeconds(4.5f);
    ridePlayer(layout.length() - 8.f, 20.f);  // across the line at the start: no lap yet
    EXPECT_FALSE(manager().scoreShown);
    EXPECT_EQ(order().playerCar()->currentLap, 0);

    ridePlayer(12.f, layout.length(), 13.f);  // the rest of the lap, ahead of the field, out through the line
    EXPECT_EQ(order().playerCar()->currentLap, 1);
    ASSERT_TRUE(manager().scoreShown);
    EXPECT_EQ(manager().winnerString, "You Win");
    EXPECT_EQ(manager().lastLapPosTextWin->text(), "You Win");
}

TEST_F(RaceManagerTest, FinishedOpponentsAreStoppedOneByOneAndTheEleventhAtOnce) {
    runSeconds(4.5f);
    auto& rider = *order().allCars.front();
    rider.currentLap = 1;
    auto* mover = rider.getComponent<opponents::EnemyMover>();
    auto* riderCollider = rider.getComponent<engine::BoxCollider>();
    ASSERT_TRUE(mover && riderCollider);
    for (int exit = 1; exit <= 10; ++exit) manager().onTriggerExit(*riderCollider);
    EXPECT_NEAR(manager().duration, 0.1f, 1e-5);
    EXPECT_FALSE(mover->is_stop);  // the first waits 1.0 s
    runSeconds(0.2f);
    EXPECT_TRUE(mover->is_stop);  // the tenth waited only 0.1 s

    mover->is_stop = false;
    manager().onTriggerExit(*riderCollider);  // the eleventh: no wait at all
    EXPECT_TRUE(mover->is_stop);
}

TEST_F(RaceManagerTest, TheCountdownAnnouncesItsFourStepsASecondApartAndTheClockStartsAtTheEnd) {
    const double began = engine::Time::time();
    auto& sound = engine::GameObject::create("SoundManager").addComponent<CallRecorder>();
    std::vector<std::pair<int, double>> steps;
    std::vector<std::pair<bool, double>> clock;
    engine::Subscription s1 = racemodel::RaceEvents::countdownStep.subscribe(
        [&](int step) { steps.emplace_back(step, engine::Time::time() - began); });
    engine::Subscription s2 = racemodel::RaceEvents::clockRunning.subscribe(
        [&](bool running) { clock.emplace_back(running, engine::Time::time() - began); });

    runSeconds(1.5f);
    const auto* word = engine::GameObject::find("CountdownNumber")->getComponent<engine::ui::Text>();
    EXPECT_EQ(word->text(), "2");
    runSeconds(3.f);
    ASSERT_EQ(steps.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(steps[static_cast<std::size_t>(i)].first, i);
        EXPECT_NEAR(steps[static_cast<std::size_t>(i)].second, 0.1 + i, 5.0 / 60);  // a frame between steps
    }
    EXPECT_EQ(sound.calls, "three two one now");
    EXPECT_EQ(word->text(), "GO!");
    ASSERT_EQ(clock.size(), 1u);  // raised when the clock starts, once
    EXPECT_TRUE(clock[0].first);
    EXPECT_NEAR(clock[0].second, 4.1, 5.0 / 60);
}

TEST_F(RaceManagerTest, AnOpponentFinishingAcrossTheLineIsAnnouncedAndOneShortOfItsLapsIsNot) {
    runSeconds(4.5f);
    std::vector<std::string> finished;
    engine::Subscription s = racemodel::RaceEvents::riderFinished.subscribe(
        [&](racemodel::Car& rider) { finished.push_back(rider.gameObject().name()); });
    auto& rider = *order().allCars.front();
    auto* collider = rider.getComponent<engine::BoxCollider>();
    manager().onTriggerExit(*collider);  // no lap yet
    EXPECT_TRUE(finished.empty());
    EXPECT_FLOAT_EQ(manager().duration, 1.1f);
    rider.currentLap = 1;
    manager().onTriggerExit(*collider);
    EXPECT_EQ(finished, std::vector<std::string>{rider.gameObject().name()});
}

// The order is refreshed five times a second; the step on which the clock runs out decides
// on the order as it stands then, not as it stood at the last refresh.
TEST_F(RaceManagerTest, TheClockRunningOutDecidesOnAFreshOrder) {
    holdField();
    runSeconds(4.5f);
    ridePlayer(layout.length() - 6.f, 30.f);
    auto& list = order().newwCarlist;
    ASSERT_TRUE(list.front()->isPlayer());
    std::rotate(list.begin(), list.begin() + 1, list.end());  // a stale order: the player last
    racemodel::RaceController::playerCyclePos = static_cast<int>(list.size());
    manager().startTimer = 0.001f;
    engine.frame(1.f / 60.f);
    ASSERT_TRUE(manager().scoreShown);
    EXPECT_EQ(manager().winnerString, "You Win");
    EXPECT_TRUE(manager().firstCycle->isPlayer());
}

}  // namespace
