// The classic race's flow on the real track: countdown, clock, finish line and result.
#include "RaceFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "racemodel/Car.h"
#include "opponents/EnemyMover.h"
#include "shell/tarnwell_engine.h"

namespace {

using racetest::RaceFixture;
using shell::GameState;
using shell::tarnwell_engine;

class RaceManagerTest : public RaceFixture {};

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

    ridePlayer(12.f, layout.length());  // the rest of the lap and out through the line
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

} // namespace
