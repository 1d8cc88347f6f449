// The time trial: no lap target, the clock alone ends the race, only first place wins, and the
// field is brought to a standstill half a second after the end.
#include "RaceFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "opponents/EnemyMover.h"
#include "race/TimeTrailManager.h"
#include "racemodel/Car.h"
#include "racemodel/RaceEvents.h"
#include "shell/tarnwell_engine.h"

#include <algorithm>

namespace {

using racetest::RaceFixture;
using shell::GameModes;
using shell::GameState;
using shell::tarnwell_engine;

class TimeTrialRaceTest : public RaceFixture {
protected:
    // Builds the time trial itself instead of calling the base SetUp(). One test calls it again
    // for each case; assigning decided_ then replaces the earlier subscription, so only one
    // handler is held.
    void SetUp() override {
        buildRace(1, GameModes::timetrail);
        decided_ = racemodel::RaceEvents::raceDecided.subscribe([this](int place, bool won) {
            decidedPlace = place;
            decidedWin = won;
        });
    }

    // Goes through the static instance each time, so after a rebuild it reaches the new race's
    // controller.
    race::TimeTrailManager& trial() { return *race::TimeTrailManager::timeTrailManager; }

    /// Puts the player at `place` in the race order (1-based) as it stands.
    void placePlayer(int place) {
        auto& list = order().newwCarlist;
        auto* me = order().playerCar();
        std::erase_if(list, [&](const engine::Ref<racemodel::Car>& c) { return c.get() == me; });
        list.insert(list.begin() + (place - 1), engine::Ref<racemodel::Car>(me));
        racemodel::RaceController::playerCyclePos = place;
    }

    bool anyOpponentStopped() {
        return std::ranges::any_of(engine::GameObject::findGameObjectsWithTag("Enemy"), [](engine::GameObject* o) {
            auto* mover = o->getComponent<opponents::EnemyMover>();
            return mover && mover->is_stop;
        });
    }
    // An object tagged Enemy without an EnemyMover makes this false. With no such object at all it
    // is true, so it only says something when there is a field.
    bool everyOpponentStopped() {
        return std::ranges::all_of(engine::GameObject::findGameObjectsWithTag("Enemy"), [](engine::GameObject* o) {
            auto* mover = o->getComponent<opponents::EnemyMover>();
            return mover && mover->is_stop;
        });
    }

    // -1 means nothing heard yet; it has to differ from 0, which is what a finish off the podium
    // announces.
    int decidedPlace = -1;
    bool decidedWin = false;
    engine::Subscription decided_;
};

TEST_F(TimeTrialRaceTest, TheLapsCountAgainstTwentyAndTheResultComesOnTheStepTheClockRunsOut) {
    engine.frame(1.f / 60.f);
    EXPECT_EQ(trial().CurrentLap->text(), "0/20");
    EXPECT_EQ(trial().timerCountText->text(), "2:30");
    holdField();
    runSeconds(4.5f);
    ridePlayer(layout.length() - 6.f, 30.f);  // ahead of the held field
    // Leaves 0.049 s on the clock. Two steps of 1/60 s bring it to about 0.016, the third to about
    // -0.001, so the result is due on exactly the third frame. The millisecond keeps float
    // rounding from deciding which step it is.
    trial().startTimerRandom = 3 * (1.f / 60.f) - 0.001f;
    engine.frame(1.f / 60.f);
    engine.frame(1.f / 60.f);
    EXPECT_FALSE(trial().scoreShown);
    engine.frame(1.f / 60.f);  // the clock drops below zero on this step
    ASSERT_TRUE(trial().scoreShown);
    // The clock is slightly negative by now, but the text stops at zero and shows no minus sign.
    EXPECT_EQ(trial().timerCountText->text(), "0:00");
    EXPECT_TRUE(trial().winPanel->activeSelf());
    EXPECT_FLOAT_EQ(trial().wonAmount, 7500);
    EXPECT_EQ(decidedPlace, 1);
    EXPECT_TRUE(decidedWin);
}

TEST_F(TimeTrialRaceTest, OnlyFirstWinsAndSecondAndThirdArePaidOnTheLossPanel) {
    struct Case {
        int place;
        int prize;
        bool win;
    };
    for (const Case c : {Case{1, 7500, true}, Case{2, 5000, false}, Case{3, 3500, false}, Case{5, 0, false}}) {
        SCOPED_TRACE(c.place);
        // Called by hand to get an undecided race for each case. decidedPlace is not reset, but
        // the expected values 1, 2, 3 and 0 differ from one case to the next, so a leftover would
        // be noticed.
        SetUp();
        engine.frame(1.f / 60.f);
        const int cash = engine::prefs().getInt("TotalCash");
        const int wins = engine::prefs().getInt("Level_Count");
        placePlayer(c.place);
        // Ends the race directly, without waiting for the clock, right after the place was set, so
        // no further step can reorder the field in between.
        flow().decide();
        EXPECT_EQ(trial().winPanel->activeSelf(), c.win);
        EXPECT_EQ(trial().loosePanel->activeSelf(), !c.win);
        EXPECT_EQ(engine::prefs().getInt("TotalCash") - cash, c.prize);
        EXPECT_EQ(engine::prefs().getInt("Level_Count") - wins, c.win ? 1 : 0);
        EXPECT_EQ(decidedPlace, c.place <= 3 ? c.place : 0);  // the achievements hear the podium place
        if (!c.win) {
            EXPECT_NE(trial().Player_lose_pos->text().find(" Rank "), std::string::npos);
        }
    }
}

TEST_F(TimeTrialRaceTest, TheFieldStopsHalfASecondAfterTheEndAndTheReadoutsFreeze) {
    runSeconds(6.f);
    ASSERT_FALSE(anyOpponentStopped());
    placePlayer(2);
    flow().decide();
    EXPECT_EQ(tarnwell_engine::gameStatus, GameState::gameOver);
    // The two runs bracket the half second: nobody has stopped after 0.45 s, everybody has after
    // 0.55 s.
    runSeconds(0.45f);
    EXPECT_FALSE(anyOpponentStopped());
    runSeconds(0.1f);
    EXPECT_TRUE(everyOpponentStopped());

    const std::string place = trial().playerPositionText->text();
    const std::string clock = trial().timerCountText->text();
    // A marker no read-out would produce. Any later update of the place would overwrite it.
    trial().playerPositionText->setText("frozen");
    // Pushes the clock below zero after the end, where a running clock would change its text. The
    // shown time must stay.
    trial().startTimerRandom = -5;
    runSeconds(0.5f);
    EXPECT_EQ(trial().playerPositionText->text(), "frozen");
    EXPECT_EQ(trial().timerCountText->text(), clock);
}

TEST_F(TimeTrialRaceTest, LapsDoneNeverEndTheRace) {
    holdField();
    runSeconds(4.5f);
    // Well past the single lap the race was built with, so a lap target, if one applied, would be
    // met.
    order().playerCar()->currentLap = 5;
    auto* collider = player().getComponentInChildren<engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    ASSERT_TRUE(collider->gameObject().compareTag("Player"));
    // Calls the trigger handler directly with the player's own collider, as when the bike leaves
    // the finish trigger. The tag is checked above so that a wrong collider cannot make the test
    // pass.
    trial().onTriggerExit(*collider);
    engine.frame(1.f / 60.f);
    EXPECT_FALSE(trial().scoreShown);
    EXPECT_EQ(trial().CurrentLap->text(), "5/20");
}

TEST_F(TimeTrialRaceTest, ARetryTimeOutLosesWithNoPrizeAndLeavesTheFieldRiding) {
    runSeconds(4.5f);
    const int cash = engine::prefs().getInt("TotalCash");
    trial().OpenReaplayPanel();
    // Nothing answers the panel during these 6.5 s, so the retry offer runs out and the race is
    // scored as lost.
    runSeconds(6.5f);
    ASSERT_TRUE(trial().scoreShown);
    EXPECT_TRUE(trial().loosePanel->activeSelf());
    EXPECT_FLOAT_EQ(trial().wonAmount, 0);
    EXPECT_EQ(engine::prefs().getInt("TotalCash"), cash);
    // Twice the half second after which a normally ended race stops its field, so a stop that was
    // merely late would show up.
    runSeconds(1.f);
    EXPECT_FALSE(anyOpponentStopped());
}

}  // namespace
