// The checkpoint race: lap averages from the player's speed samples, the pop-up of each lap,
// the end of the race by mean lap speed and place by distance, the standings re-ranked by lap
// speed for the prize, and the tutorial's hold on the start.
#include "RaceFixture.h"

#include "app/App.h"
#include "app/Automation.h"
#include "bike/ClickScript.h"
#include "engine/core/Format.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/Tutorial_Handler.h"
#include "race/DistanceCalc.h"
#include "race/LapCounter.h"
#include "race/ModeControllers.h"
#include "race/RaceStatus.h"
#include "racemodel/Car.h"
#include "racemodel/RaceEvents.h"
#include "racemodel/TutorialGate.h"
#include "shell/PlayerPrefsScript.h"
#include "shell/tarnwell_engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using racemodel::Car;
using racetest::RaceFixture;
using shell::GameModes;

// Drives a checkpoint race by writing its inputs directly (speed samples, lap averages, lap
// numbers, place), then triggers the line, the clock or decide() and reads the panels, standings
// and prefs. CheckpointRaceTest builds the race and holds the helpers; TutorialHoldTest derives
// from it and starts the countdown by hand. Inputs go in before the trigger, because deciding
// re-ranks the standings in place. Much of the state sits in statics and prefs, so tests rebuild
// the race or compare with values read beforehand.
constexpr float kFrame = 1.f / 60.f;

class CheckpointRaceTest : public RaceFixture {
protected:
    void SetUp() override { build(1); }

    // Can be called again inside a test for a fresh race. The subscription is then replaced, but
    // decidedPlace and decidedWin keep their last values until the next decision is heard.
    void build(int laps) {
        buildRace(laps, GameModes::checkPoint);
        engine.frame(kFrame);
        // Set after the first frame, so nothing that frame runs can overwrite it. The speeds in
        // the tests are chosen around this 30.
        checkpoint().targetSpeed = 30;
        decided_ = racemodel::RaceEvents::raceDecided.subscribe([this](int place, bool won) {
            decidedPlace = place;
            decidedWin = won;
        });
    }

    // Looked up through the static on each call, so after a rebuild the helpers reach the current
    // counter and not one from the previous race.
    race::LapCounter& checkpoint() { return *race::LapCounter::lapCounter; }
    Car& me() { return *order().playerCar(); }
    // Keeps the order of allCars, which is what front() and field[i] rely on in the tests. The
    // pointers are raw, so fetch them again after a rebuild.
    std::vector<Car*> opponents() {
        std::vector<Car*> riders;
        for (const auto& c : order().allCars)
            if (c && !c->isPlayer()) riders.push_back(c.get());
        return riders;
    }

    /// Puts the player at `place` in the race order by distance (1-based), as the last
    /// refresh left it.
    void placePlayer(int place) {
        auto& list = order().newwCarlist;
        // The player is taken out before being put back, so the list holds it once. Place 3 then
        // means index 2, with two riders ahead, and the list needs at least place - 1 other
        // riders.
        std::erase_if(list, [&](const engine::Ref<Car>& c) { return c.get() == &me(); });
        list.insert(list.begin() + (place - 1), engine::Ref<Car>(&me()));
        // The place is held twice, in the list and in this static, and both must agree.
        racemodel::RaceController::playerCyclePos = place;
    }
    /// The lap averages each opponent has closed, the same for all of them.
    void opponentsLapped(const std::vector<float>& averages) {
        for (Car* c : opponents()) c->AvgSpeedsInLaps = averages;
    }
    /// The player's samples of the lap being ridden: the lap average it closes into.
    void playerRides(float speed) {
        // Three equal samples average to the speed itself. The player's Car gets the same figure,
        // since the ranking compares the riders by the lists on their Cars.
        checkpoint().speeds.assign(3, speed);
        me().AvgSpeedsInLaps = {speed};
    }
    // Calls the trigger handler directly, with no physics involved. A failed ASSERT here ends only
    // this helper, not the test that called it.
    void leaveLine() {
        auto* collider = player().getComponentInChildren<engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        checkpoint().onTriggerExit(*collider);
    }
    // Counts from 1. A rider missing from the list gives the list's size plus one.
    int placeInOrder(const Car& rider) {
        const auto& list = order().newwCarlist;
        const auto at = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &rider; });
        return static_cast<int>(at - list.begin()) + 1;
    }
    engine::ui::Text& speedLine() {
        return *checkpoint()
                    .Player_lose_pos->transform()
                    .find("player_speed")
                    ->gameObject()
                    .getComponent<engine::ui::Text>();
    }
    bool popUpShowing() { return checkpoint().presentLapAvgSpeed->gameObject().activeSelf(); }
    std::string popUpText() {
        return checkpoint()
            .presentLapAvgSpeed->transform()
            .find("lastLapSpeed")
            ->gameObject()
            .getComponent<engine::ui::Text>()
            ->text();
    }

    // -1 means no decision heard yet, which differs from 0, the value reported for a rider outside
    // the first three.
    int decidedPlace = -1;
    bool decidedWin = false;
    engine::Subscription decided_;
};

// --- the end of the race

TEST_F(CheckpointRaceTest, TheWinNeedsTheTargetSpeedAndAPodiumPlaceAndTheColoursSayWhichFailed) {
    struct Case {
        int placeByDistance;
        float lapSpeed;  // the player's one lap; every opponent rode 20
        bool win;
        bool placeGreen, speedGreen;
        const char* placeText;  // after the re-ranking by lap speed
        const char* speedText;
    };
    // A win takes both conditions, judged on the place by distance. In the second case the player
    // is fourth by distance, so the place is red, yet 33.9 against 20 ranks it first by lap speed
    // and the text says so. Speeds are cut, not rounded: 33.9 reads 33 and 29.5 reads 29. In the
    // last case the number depends on the field's size, so just the ending is checked.
    const Case cases[] = {
        {3, 30.f, true, true, true, nullptr, nullptr},  // the target speed exactly
        {4, 33.9f, false, false, true, "Rank 1st", "Average Speed 33 MPH"},
        {1, 29.5f, false, true, false, "Rank 1st", "Average Speed 29 MPH"},
        {5, 10.f, false, false, false, "th", "Average Speed 10 MPH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placeByDistance);
        // A race is scored once, so each case needs a new one.
        build(1);
        opponentsLapped({20.f});
        playerRides(c.lapSpeed);
        placePlayer(c.placeByDistance);
        checkpoint().decide();
        ASSERT_TRUE(checkpoint().scoreShown);
        EXPECT_FLOAT_EQ(checkpoint().avginthreelap, c.lapSpeed);
        EXPECT_EQ(checkpoint().winPanel->activeSelf(), c.win);
        EXPECT_EQ(checkpoint().loosePanel->activeSelf(), !c.win);
        EXPECT_EQ(decidedWin, c.win);
        // The place and speed lines belong to the loss panel, and the winning case leaves its
        // texts null.
        if (c.win) continue;
        const auto colour = [](bool green) {
            return green ? race::LapCounter::kConditionMet : race::LapCounter::kConditionMissed;
        };
        EXPECT_EQ(checkpoint().Player_lose_pos->color(), colour(c.placeGreen));
        EXPECT_EQ(speedLine().color(), colour(c.speedGreen));
        EXPECT_NE(checkpoint().Player_lose_pos->text().find(c.placeText), std::string::npos)
            << checkpoint().Player_lose_pos->text();
        EXPECT_EQ(speedLine().text(), c.speedText);
    }
}

TEST_F(CheckpointRaceTest, FirstByDistanceBelowTheTargetLosesYetTheLapSpeedRankingPaysTheFirstPrize) {
    const int cash = engine::prefs().getInt("TotalCash");
    const int wins = engine::prefs().getInt("Level_Count");
    opponentsLapped({20.f});
    // One opponent at 24 stands between the player's 25 and the others' 20, which makes second
    // place certain instead of a tie.
    opponents().front()->AvgSpeedsInLaps = {24.f};
    playerRides(25.f);  // below the target of 30, faster than everyone
    placePlayer(1);
    checkpoint().decide();

    EXPECT_TRUE(checkpoint().loosePanel->activeSelf());
    EXPECT_EQ(placeInOrder(me()), 1);
    EXPECT_EQ(placeInOrder(*opponents().front()), 2);
    EXPECT_FLOAT_EQ(checkpoint().wonAmount, frontend::startScript::istPrizeValue);
    EXPECT_EQ(engine::prefs().getInt("TotalCash") - cash, static_cast<int>(frontend::startScript::istPrizeValue));
    // The prize is paid although the race is lost, but the count of wins stays put.
    EXPECT_EQ(engine::prefs().getInt("Level_Count"), wins);
    EXPECT_EQ(decidedPlace, 1);  // the achievements hear the podium place of the loss panel too
    EXPECT_FALSE(decidedWin);
    EXPECT_EQ(checkpoint().winnerTextLapFailed->text(), me().gameObject().name());
    EXPECT_EQ(checkpoint().lastLapAvgSpeedLooseText->text(), "best Speed  - 25 MPH");
    const float ridden = race::DistanceCalc::distanceCalc->distanceTravelled;
    EXPECT_EQ(checkpoint().lastLapAvgDistanceLooseText->text(), engine::format::f0(ridden));
}

TEST_F(CheckpointRaceTest, AWinByDistanceAndSpeedIsPaidByTheLapSpeedRanking) {
    opponentsLapped({40.f});
    playerRides(31.f);  // at the target, but every opponent rode faster
    placePlayer(2);
    checkpoint().decide();
    EXPECT_TRUE(checkpoint().winPanel->activeSelf());
    // With 31 against 40 for all opponents the player drops from second by distance to the back,
    // so the win pays nothing and the place reported is 0.
    EXPECT_GT(placeInOrder(me()), 3);
    EXPECT_FLOAT_EQ(checkpoint().wonAmount, 0);
    EXPECT_EQ(decidedPlace, 0);
    // The best speed is that of the fastest rider, not the player's 31.
    EXPECT_EQ(checkpoint().lastLapAvgSpeedText->text(), "best Speed  - 40 MPH");
}

TEST_F(CheckpointRaceTest, TheClockRunningOutClosesThePartialLapAndRidersWithFewerLapsRankLower) {
    build(2);
    holdField();
    // Long enough for the countdown to finish, so the race clock is running.
    runSeconds(4.5f);
    me().currentLap = 1;
    checkpoint().speeds.assign(10, 30.f);
    leaveLine();
    ASSERT_EQ(checkpoint().AvgSpeedsInLaps, std::vector<float>{30.f});

    std::vector<Car*> field = opponents();
    ASSERT_GE(field.size(), 4u);
    field[0]->AvgSpeedsInLaps = {24.f, 24.f};  // two laps: 48 over 2 target laps
    field[1]->AvgSpeedsInLaps = {40.f};        // one faster lap, but 40 over 2
    field[2]->AvgSpeedsInLaps = {21.f, 20.f};  // 20.5
    // A lap speed is the sum of the averages over the target laps, not over the laps ridden: 50 /
    // 2 = 25, 48 / 2 = 24, 41 / 2 = 20.5 and 40 / 2 = 20. That puts the single fast lap behind two
    // slow ones.
    me().AvgSpeedsInLaps = {30.f, 20.f};       // 25: first

    checkpoint().speeds.assign(10, 20.f);
    // Half a frame is left, so the very next step runs the clock out.
    checkpoint().startTimer = kFrame / 2;
    engine.frame(kFrame);  // this frame's sample joins the lap, then the clock runs out
    ASSERT_TRUE(checkpoint().scoreShown);
    EXPECT_EQ(checkpoint().timerCountText->text(), "00:00");
    ASSERT_EQ(checkpoint().AvgSpeedsInLaps.size(), 2u);
    // Ten samples of 20 make 200, and the last frame adds the player's current speed as the
    // eleventh.
    EXPECT_FLOAT_EQ(checkpoint().AvgSpeedsInLaps[1], (200.f + me().currentSpeed) / 11.f);
    EXPECT_EQ(placeInOrder(me()), 1);
    EXPECT_EQ(placeInOrder(*field[0]), 2);
    EXPECT_EQ(placeInOrder(*field[2]), 3);
    EXPECT_EQ(placeInOrder(*field[1]), 4);
    EXPECT_FLOAT_EQ(order().lapSpeedOf(field[1]), 20.f);
}

TEST_F(CheckpointRaceTest, EqualLapSpeedsKeepTheirPlacesByDistance) {
    opponentsLapped({22.f});
    playerRides(22.f);
    placePlayer(4);
    // A copy, because decide() sorts the list itself. With all speeds equal, the sort must leave
    // tied riders where they were, the player in fourth included.
    const std::vector<engine::Ref<Car>> byDistance = order().newwCarlist;
    checkpoint().decide();
    EXPECT_EQ(order().newwCarlist, byDistance);
    EXPECT_EQ(order().Player_Rank.size(), byDistance.size());
}

// --- the start/finish line

TEST_F(CheckpointRaceTest, TheLineClosesEachLapBeforeTheLastAndEndsTheRaceOnce) {
    build(3);
    holdField();
    runSeconds(4.5f);
    struct Case {
        int lap;
        std::size_t lapsClosed;
        bool scored;
    };
    // The first exit, at the start, with no lap done, changes nothing.
    for (const Case c : {Case{0, 0, false}, Case{1, 1, false}, Case{2, 2, false}, Case{3, 3, true}}) {
        SCOPED_TRACE(c.lap);
        me().currentLap = c.lap;
        // Refilled for each exit, because closing a lap empties the samples; the exit with no lap
        // done leaves them in place.
        checkpoint().speeds.assign(4, 27.5f);
        leaveLine();
        EXPECT_EQ(checkpoint().AvgSpeedsInLaps.size(), c.lapsClosed);
        EXPECT_EQ(checkpoint().speeds.empty(), c.lapsClosed > 0);
        EXPECT_EQ(popUpShowing(), c.lapsClosed > 0);
        EXPECT_EQ(checkpoint().scoreShown, c.scored);
    }
    EXPECT_EQ(popUpText(), "Avg Speed - 27.5");
    // Copies of the standings and the play count, taken after the result, show whether the extra
    // exit scores or ranks again.
    const auto ranked = order().Player_Rank;
    const auto standing = order().newwCarlist;
    const int plays = engine::prefs().getInt("Game_Play_Count");
    me().currentLap = 4;
    leaveLine();  // a later exit after the result changes nothing
    EXPECT_EQ(checkpoint().AvgSpeedsInLaps.size(), 3u);
    EXPECT_EQ(order().Player_Rank, ranked);
    EXPECT_EQ(order().newwCarlist, standing);
    EXPECT_EQ(engine::prefs().getInt("Game_Play_Count"), plays);
}

TEST_F(CheckpointRaceTest, ARetryTimeOutScoresOnTheDistanceOrderWithoutReRanking) {
    holdField();
    runSeconds(4.5f);
    std::vector<Car*> field = opponents();
    field[0]->currentLap = 2;  // ahead by distance, and the refreshes keep it so
    me().currentLap = 1;
    // By lap speed the player, at 5 against 45, would fall to the back. Staying second, and being
    // paid for it, shows that the distance order was used.
    for (Car* c : field) c->AvgSpeedsInLaps = {45.f};
    me().AvgSpeedsInLaps = {5.f};
    const int cash = engine::prefs().getInt("TotalCash");

    checkpoint().OpenReaplayPanel();
    EXPECT_EQ(checkpoint().timerTxt->text(), "9");  // the count starts at 10
    // Stops just short of the ten seconds; the further second below carries the count past its
    // end.
    runSeconds(9.5f);
    EXPECT_FALSE(checkpoint().scoreShown);
    runSeconds(1.f);
    ASSERT_TRUE(checkpoint().scoreShown);
    EXPECT_TRUE(checkpoint().loosePanel->activeSelf());
    // The ranking by lap speed fills this list, so an empty one means it did not run. The best
    // speed below reads 0 for all the field's 45.
    EXPECT_TRUE(order().Player_Rank.empty());
    EXPECT_EQ(placeInOrder(me()), 2);
    EXPECT_FLOAT_EQ(checkpoint().wonAmount, frontend::startScript::sndPrizeValue);
    EXPECT_EQ(engine::prefs().getInt("TotalCash") - cash, static_cast<int>(frontend::startScript::sndPrizeValue));
    EXPECT_EQ(decidedPlace, 2);
    EXPECT_EQ(checkpoint().lastLapAvgSpeedLooseText->text(), "best Speed  - 0 MPH");
}

// --- the lap-average pop-up

TEST_F(CheckpointRaceTest, ThePopUpHidesFiveSecondsOfGameTimeAfterALapAndNotWhilePaused) {
    build(2);
    holdField();
    runSeconds(4.5f);
    me().currentLap = 1;
    leaveLine();
    ASSERT_TRUE(popUpShowing());
    runSeconds(2.f);
    checkpoint().CallPause();
    runSeconds(1.f);  // the panel's opening runs on game time, then the race is paused
    ASSERT_TRUE(race::RaceStatus::paused());
    // Ten paused seconds are twice the pop-up's life, so it would be gone if the pause counted.
    runSeconds(10.f);
    EXPECT_TRUE(popUpShowing());
    checkpoint().CallGamePlayResume();
    runSeconds(1.9f);  // 4.75 s of game time since the lap
    EXPECT_TRUE(popUpShowing());
    // 4.75 s plus 0.4 s makes 5.15 s, just past the five.
    runSeconds(0.4f);
    EXPECT_FALSE(popUpShowing());
}

// --- the tutorial's hold on the start

class TutorialHoldTest : public CheckpointRaceTest {
protected:
    // The flag is a static and is set after the build, so the race is already standing when the
    // tutorial becomes pending. Tests call startCountdown themselves.
    void SetUp() override {
        build(1);
        flow().stopAllRoutines();  // the fixture's countdown: the intro hands over below instead
        shell::PlayerPrefsScript::is_tutorial = true;
    }

    frontend::Tutorial_Handler& tutorial() { return *frontend::Tutorial_Handler::instance; }
    // Gives an empty string when no step is showing.
    std::string step() { return tutorial().stepShowing(); }
};

// The race steps in turn: the intro's end shows the first in place of the countdown, the
// countdown's end the second in place of the clock, and the boost's step waits for the boost.
TEST_F(TutorialHoldTest, APendingTutorialHoldsTheCountdownAndTheClockUntilItsStepsAreDismissed) {
    ASSERT_TRUE(race::ModeControllers::startCountdown());
    // Longer than the 4.5 s a countdown gets elsewhere, so the first step still showing means the
    // countdown is held, not merely slow.
    runSeconds(6.f);
    EXPECT_EQ(step(), "gameplay_tuto_1");
    EXPECT_EQ(shell::tarnwell_engine::gameStatus, shell::GameState::gamePause);

    tutorial().gamepay_tuto_1_btn();
    runSeconds(4.5f);
    EXPECT_EQ(step(), "gameplay_tuto_2");
    EXPECT_EQ(shell::tarnwell_engine::gameStatus, shell::GameState::gamePlay);
    EXPECT_FALSE(checkpoint().canStartCountDown);
    // The clock still stands at its full 150 s, since the second step holds it.
    EXPECT_EQ(checkpoint().timerCountText->text(), "2:30");
    // A pause asked for while a step is up is ignored, even after the second a panel needs to
    // open.
    checkpoint().CallPause();
    runSeconds(1.f);
    EXPECT_FALSE(race::RaceStatus::paused());

    tutorial().gamepay_tuto_2_btn();
    // 150 - 1.1 = 148.9 s, shown with the fraction cut as 2:28.
    runSeconds(1.1f);
    EXPECT_TRUE(checkpoint().canStartCountDown);
    EXPECT_EQ(checkpoint().timerCountText->text(), "2:28");
    EXPECT_EQ(step(), "");
    runSeconds(2.f);
    EXPECT_EQ(step(), "gameplay_tuto_3");
    // Waits well beyond the delays between the other steps, so a step that closed by itself would
    // be caught.
    runSeconds(5.f);
    EXPECT_EQ(step(), "gameplay_tuto_3") << "only the boost moves it on";
    bike::ClickScript::press();
    bike::ClickScript::release();
    EXPECT_EQ(step(), "");
    runSeconds(3.1f);
    EXPECT_EQ(step(), "gameplay_tuto_4");
    tutorial().gamepay_tuto_4_btn();
    EXPECT_EQ(step(), "");
}

TEST_F(TutorialHoldTest, WithoutATutorialOnTheTrackOrOnePendingTheRaceStartsAtOnce) {
    struct Case {
        bool handlerOnTrack, tutorialPending;
    };
    // Each case removes one of the two conditions for a hold, and either absence is enough to
    // start the race.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.handlerOnTrack);
        // Called by hand to rebuild the race for each case. It sets the tutorial flag to true, so
        // the case's own value has to be written afterwards.
        SetUp();
        // Clearing the hook stands for a track that has no tutorial handler.
        if (!c.handlerOnTrack) racemodel::TutorialGate::step = nullptr;
        shell::PlayerPrefsScript::is_tutorial = c.tutorialPending;
        ASSERT_TRUE(race::ModeControllers::startCountdown());
        runSeconds(4.5f);
        EXPECT_EQ(step(), "");
        EXPECT_TRUE(checkpoint().canStartCountDown);
    }
}

TEST_F(TutorialHoldTest, OtherModesAreNeverHeld) {
    buildRace(1, GameModes::elimination);
    flow().stopAllRoutines();
    // The tutorial is pending here, so only the mode can explain why the countdown is not held.
    shell::PlayerPrefsScript::is_tutorial = true;
    EXPECT_FALSE(frontend::Tutorial_Handler::instance);
    ASSERT_TRUE(race::ModeControllers::startCountdown());
    runSeconds(4.5f);
    EXPECT_TRUE(flow().canStartCountDown);
}

// --- automation

TEST_F(CheckpointRaceTest, PrintStateReportsTheTargetSpeedAndThePlayersLapAverages) {
    // These go on the counter's own list, not the Car's, and the report's lapAverages must match
    // them.
    checkpoint().AvgSpeedsInLaps = {27.5f, 31.f};
    std::ostringstream out;
    app::Automation automation(out);
    app::wireGameAutomation(automation);
    std::string error;
    ASSERT_TRUE(automation.loadText("print state", error)) << error;
    // The loaded command runs here, before a frame, and writes its JSON to the stream, so no frame
    // of the race is needed.
    automation.beforeFrame(kFrame);
    const nlohmann::json state = nlohmann::json::parse(out.str())["state"];
    EXPECT_EQ(state["race"]["mode"], "checkpoint");
    EXPECT_EQ(state["race"]["targetSpeed"], 30);
    // The JSON library compares numbers by value, so a float 31 equals the integer 31, and 27.5 is
    // exact in a float.
    EXPECT_EQ(state["race"]["player"]["lapAverages"], nlohmann::json::parse("[27.5, 31]"));
}

}  // namespace
