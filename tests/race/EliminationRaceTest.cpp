// The elimination race on the real track: the clock split in three, the last rider out at
// the end of each interval, the result of the first three, and the race's end when the
// player is eliminated.
#include "RaceFixture.h"

#include "bike/Power_Player.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "opponents/EnemyControlHub.h"
#include "race/EliminationManager.h"
#include "race/Game_Statics.h"
#include "race/MiniMapController.h"
#include "race/TimedPopUp.h"
#include "race/player_info.h"
#include "racemodel/Car.h"
#include "racemodel/RaceEvents.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using racetest::RaceFixture;
using shell::GameState;
using shell::tarnwell_engine;

constexpr float kFrame = 1.f / 60.f;

struct Profile {
    int cash, highScore, plays, wins;
    static Profile read() {
        auto& p = engine::prefs();
        return {p.getInt("TotalCash"), p.getInt("HighScore"), p.getInt("Game_Play_Count"), p.getInt("Level_Count")};
    }
};

// One rider out: who, the clock when it happened and what the clock read on screen then
// (the step writes the new value after the elimination).
struct Elimination {
    std::string name;
    float clock;
    std::string shown;
};

class EliminationRaceTest : public RaceFixture {
protected:
    void SetUp() override { startRace(150); }

    /// A fresh one-lap elimination race of `seconds` on the clock, the field held on the grid,
    /// and the first frame run.
    void startRace(float seconds) {
        buildRace(1, shell::GameModes::elimination);
        frontend::startScript::targettime = seconds;
        holdField();
        out.clear();
        eliminated_ = racemodel::RaceEvents::riderEliminated.subscribe([this](racemodel::Car& rider) {
            out.push_back({rider.gameObject().name(), elim().startTimerRandom, elim().timerCountText->text()});
        });
        engine.frame(kFrame);
        before = Profile::read();
    }

    race::EliminationManager& elim() { return *race::EliminationManager::eliminationManager; }
    race::Game_Statics& board() { return *elim().game_statics; }
    std::size_t riders() { return order().allCars.size(); }

    /// Lines the field up with the player at `place` (the opponents in their activation
    /// order around it), everyone on `laps` laps: each rider two nodes ahead of the next, so
    /// every refresh keeps this order. Returns the riders in that order.
    std::vector<engine::Ref<racemodel::Car>> lineUp(int place, int laps = 0) {
        std::vector<engine::Ref<racemodel::Car>> line;
        for (auto& c : order().allCars)
            if (c && !c->isPlayer()) line.push_back(c);
        line.insert(line.begin() + (place - 1), engine::Ref<racemodel::Car>(order().playerCar()));
        const int n = static_cast<int>(line.size());
        for (int i = 0; i < n; ++i) {
            line[static_cast<std::size_t>(i)]->currentWaypoint = 2 * (n - i);
            line[static_cast<std::size_t>(i)]->currentLap = laps;
        }
        order().ManualUpdate();
        return line;
    }

    /// Takes opponents out of the race (as an elimination would) until `field` riders are left.
    void trimField(std::size_t field) {
        while (riders() > field) {
            racemodel::Car& rider = *order().allCars.front();
            order().removeRider(rider);
            engine::destroyImmediate(rider.gameObject());
        }
        board().Update_List();
    }

    /// Runs frames until `done` holds, at most `seconds` of them.
    template <typename Done>
    void runUntil(Done done, float seconds) {
        for (float t = 0; t < seconds && !done(); t += kFrame) engine.frame(kFrame);
    }
    void runToElimination(std::size_t count) {
        runUntil([&] { return out.size() >= count; }, 200);
    }

    /// Both eliminations done: the clock is about to run out, with no interval left to end.
    void clockAboutToRunOut() {
        elim().timerInitialiser = elim().intervalAmount;
        elim().startTimerRandom = 0.05f;
        runSeconds(0.2f);
    }

    void pressBackKey() {
        engine.input().injectKey(engine::Key::Escape, true);
        engine.frame(kFrame);
        engine.input().injectKey(engine::Key::Escape, false);
        engine.frame(kFrame);
    }

    std::string popUpText() { return race::TimedPopUp::message(elim().elimination_image)->text(); }
    bool popUpShowing() { return elim().elimination_image->gameObject().activeSelf(); }

    std::vector<Elimination> out;
    Profile before{};

private:
    engine::Subscription eliminated_;
};

bool holds(const std::vector<engine::Ref<racemodel::Car>>& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(), [&](const auto& c) { return !c || c->gameObject().name() == name; });
}

TEST_F(EliminationRaceTest, A150SecondRaceLosesItsLastRiderAtHundredAndAtFiftySecondsAndTheFirstThreeLeftDecide) {
    EXPECT_FLOAT_EQ(elim().intervalAmount, 50);
    EXPECT_FLOAT_EQ(elim().timerInitialiser, 150);
    EXPECT_EQ(elim().timerCountText->text(), "2:30");
    EXPECT_EQ(elim().nextElimination(), 100.f);
    const auto line = lineUp(2);
    const std::size_t field = line.size();
    const std::string last = line[field - 1]->gameObject().name(), nextToLast = line[field - 2]->gameObject().name();

    runToElimination(1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].name, last);
    EXPECT_LE(out[0].clock, 100.f);
    EXPECT_GT(out[0].clock, 100.f - kFrame);
    // The rider goes out as the clock turns from 1:40 (the first step at or below 100 s).
    EXPECT_EQ(out[0].shown, "1:40");
    EXPECT_EQ(elim().timerCountText->text(), "1:39");
    EXPECT_TRUE(popUpShowing());
    EXPECT_EQ(popUpText(), last + " is Eliminated. ");
    EXPECT_EQ(elim().nextElimination(), 50.f);
    EXPECT_EQ(riders(), field - 1);
    runSeconds(5.1f);
    EXPECT_FALSE(popUpShowing());  // up for five seconds of game time

    runUntil([&] { return elim().scoreShown; }, 120);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].name, nextToLast);
    EXPECT_NEAR(out[1].clock, 50.f, kFrame);
    EXPECT_EQ(elim().eliminated, (std::vector<std::string>{last, nextToLast}));
    EXPECT_FALSE(elim().nextElimination());
    // Out of time in second place among the riders left: a win, and the second prize.
    EXPECT_TRUE(elim().winPanel->activeSelf());
    EXPECT_FLOAT_EQ(elim().wonAmount, 5000);
    EXPECT_EQ(elim().firstCycle, line[0]);
    EXPECT_TRUE(elim().scndCycle->isPlayer());
    EXPECT_EQ(elim().thirdCycle, line[2]);
}

TEST_F(EliminationRaceTest, TheOpponentsHoldTheirBrakesUntilTheRaceClockRuns) {
    const auto braking = [] {
        std::vector<bool> held;
        for (auto* rider : engine::GameObject::findGameObjectsWithTag("Enemy"))
            if (auto* hub = rider->getComponent<opponents::EnemyControlHub>()) held.push_back(hub->EnemyrearBrakeOn);
        return held;
    };
    const std::size_t opponents = riders() - 1;
    runSeconds(3.5f);  // the countdown
    EXPECT_EQ(braking(), std::vector<bool>(opponents, true));
    runSeconds(1);
    ASSERT_TRUE(elim().canStartCountDown);
    EXPECT_EQ(braking(), std::vector<bool>(opponents, false));
}

TEST_F(EliminationRaceTest, AnEliminatedOpponentIsInNoListItsBicycleIsGoneAndTheBoardShrinks) {
    startRace(15);
    trimField(5);  // the smallest field: the player and four opponents
    const auto line = lineUp(1);
    std::vector<engine::Ref<race::MiniMapController>> dots;
    for (const auto& rider : line)
        for (const auto& obj : engine::Engine::current().activeScene().objects())
            if (auto* dot = obj->getComponent<race::MiniMapController>(); dot && dot->player == &rider->transform())
                dots.emplace_back(dot);
    ASSERT_EQ(dots.size(), 5u);  // the player's and one per opponent

    for (std::size_t n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        const engine::Ref<racemodel::Car> rider = line[5 - n];
        const engine::Ref<engine::GameObject> bicycle = &rider->gameObject();
        const std::string name = bicycle->name();
        runToElimination(n);
        ASSERT_EQ(out.size(), n);
        EXPECT_EQ(out.back().name, name);
        EXPECT_FALSE(bicycle);  // gone at once
        EXPECT_EQ(engine::GameObject::find(name), nullptr);
        for (const auto* list : {&order().allCars, &order().newwCarlist, &order().templist})
            EXPECT_FALSE(holds(*list, name));
        EXPECT_EQ(order().allCars.size(), 5 - n);
        EXPECT_EQ(order().newwCarlist.size(), 5 - n);
        runSeconds(0.5f);  // the race rides on with the field it has
        EXPECT_FALSE(dots[5 - n]->gameObject().activeSelf());
        EXPECT_EQ(order().newwCarlist.size(), 5 - n);
        EXPECT_EQ(board().pos.size(), std::min<std::size_t>(4, 5 - n));
    }
    // Three riders left: three rows, each a rider of the order, still filled.
    const auto& rows = board().pos;
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->Name->text(), order().newwCarlist[i]->gameObject().name());
}

TEST_F(EliminationRaceTest, ThePlayerLastAtTwoThirdsIsEliminatedLosesAtOnceAndNothingHappensAfter) {
    startRace(15);
    player().getComponent<bike::Power_Player>()->Bonus_amount = 0;
    const auto line = lineUp(static_cast<int>(riders()));
    int decided = 0;
    engine::Subscription s = racemodel::RaceEvents::raceDecided.subscribe([&](int, bool) { ++decided; });

    runToElimination(1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].name, player().name());
    EXPECT_EQ(tarnwell_engine::gameStatus, GameState::gameOver);
    EXPECT_TRUE(elim().loosePanel->activeSelf());
    EXPECT_FALSE(elim().winPanel->activeSelf());
    EXPECT_EQ(elim().Player_lose_pos->text(), player().name() + " is Eliminated.");
    EXPECT_EQ(popUpText(), player().name() + " is Eliminated. ");
    EXPECT_FLOAT_EQ(elim().wonAmount, 0);
    EXPECT_EQ(order().playerCar(), nullptr);  // out of the ranked riders, but still on the course
    EXPECT_TRUE(elim().bikeRideOn);
    const Profile after = Profile::read();
    EXPECT_EQ(after.cash, before.cash);
    EXPECT_EQ(after.highScore, before.highScore);
    EXPECT_EQ(after.plays, before.plays + 1);
    EXPECT_EQ(after.wins, before.wins);

    // No later elimination, no time-out, nothing scored again.
    const std::string clock = elim().timerCountText->text();
    runSeconds(15);
    EXPECT_EQ(out.size(), 1u);
    EXPECT_EQ(decided, 0);
    EXPECT_EQ(elim().timerCountText->text(), clock);
    EXPECT_EQ(Profile::read().plays, before.plays + 1);
    EXPECT_FALSE(elim().nextElimination());
}

TEST_F(EliminationRaceTest, APlayerEliminatedWhileTheRetryIsOnOfferLosesAsEliminatedAndTheOfferCloses) {
    startRace(15);
    lineUp(static_cast<int>(riders()));
    runUntil([&] { return elim().canStartCountDown && elim().startTimerRandom < 10.5f; }, 20);
    elim().OpenReaplayPanel();  // the player has just fallen
    ASSERT_TRUE(elim().replayPanel->activeSelf());
    runToElimination(1);
    EXPECT_FALSE(elim().replayPanel->activeSelf());
    EXPECT_EQ(elim().Player_lose_pos->text(), player().name() + " is Eliminated.");
    runSeconds(6);  // the offer's count would have run out by now
    EXPECT_EQ(elim().Player_lose_pos->text(), player().name() + " is Eliminated.");
    EXPECT_EQ(Profile::read().plays, before.plays + 1);
}

// The same place rules on the line with the laps done and when the clock runs out.
TEST_F(EliminationRaceTest, TheFirstThreeWinTheirPrizeOnTheLineOrAtTheTimeOutAndFourthLosesWithItsRank) {
    struct Case {
        bool onTheLine;
        int place;
        bool win;
        float prize;
        const char* lossText;  // after the player's name
    };
    for (const Case c :
         {Case{true, 3, true, 3500, ""}, Case{true, 1, true, 7500, ""}, Case{true, 5, false, 0, " Rank 5th"},
          Case{false, 4, false, 0, " Rank 4th"}, Case{false, 2, true, 5000, ""}}) {
        SCOPED_TRACE(std::to_string(c.place) + (c.onTheLine ? " on the line" : " at the time-out"));
        startRace(150);
        runSeconds(4.5f);
        lineUp(c.place, c.onTheLine ? 1 : 0);
        if (c.onTheLine) elim().onTriggerExit(*player().getComponent<engine::BoxCollider>());
        else clockAboutToRunOut();
        ASSERT_TRUE(elim().scoreShown);
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(elim().winPanel->activeSelf(), c.win);
        EXPECT_EQ(elim().loosePanel->activeSelf(), !c.win);
        EXPECT_FLOAT_EQ(elim().wonAmount, c.prize);
        const Profile after = Profile::read();
        EXPECT_EQ(after.highScore - before.highScore, static_cast<int>(c.prize));
        EXPECT_EQ(after.wins - before.wins, c.win ? 1 : 0);
        if (!c.win) {
            EXPECT_EQ(elim().Player_lose_pos->text(), player().name() + c.lossText);
        }
    }
}

// The third interval ends at exactly zero only if the clock lands on it: the smallest field
// is then down to two riders, and the missing third place is no one's.
TEST_F(EliminationRaceTest, AThirdEliminationAtExactlyZeroLeavesTwoRidersAndAMissingThirdPlace) {
    struct Case {
        int place;  // among the three riders left after two eliminations
        bool eliminated;
        float prize;
    };
    for (const Case c : {Case{1, false, 7500}, Case{2, false, 5000}, Case{3, true, 0}}) {
        SCOPED_TRACE(c.place);
        startRace(15);
        trimField(5);
        lineUp(c.place);
        runToElimination(2);
        ASSERT_EQ(riders(), 3u);
        elim().startTimerRandom = kFrame;  // the next step lands on zero
        engine.frame(kFrame);
        ASSERT_EQ(out.size(), 3u);
        EXPECT_EQ(out[2].name == player().name(), c.eliminated);
        ASSERT_TRUE(elim().scoreShown);
        EXPECT_EQ(elim().winPanel->activeSelf(), !c.eliminated);
        EXPECT_FLOAT_EQ(elim().wonAmount, c.prize);
        if (c.eliminated) {
            EXPECT_EQ(elim().Player_lose_pos->text(), player().name() + " is Eliminated.");
        } else {
            EXPECT_FALSE(elim().thirdCycle);
        }
    }
}

TEST_F(EliminationRaceTest, ThePodiumFollowsLapSpeedWhileThePlaceAndPrizeStandAsDecided) {
    runSeconds(4.5f);
    const auto line = lineUp(2);
    const std::vector<float> lapSpeeds{20, 25, 18, 31.7f, 12};
    for (std::size_t i = 0; i < line.size(); ++i)
        line[i]->AvgSpeedsInLaps = {i < lapSpeeds.size() ? lapSpeeds[i] : 10.f - static_cast<float>(i)};
    clockAboutToRunOut();
    ASSERT_TRUE(elim().winPanel->activeSelf());
    EXPECT_FLOAT_EQ(elim().wonAmount, 5000);  // second on the road
    const auto& ranked = order().newwCarlist;
    EXPECT_EQ(ranked[0], line[3]);
    EXPECT_TRUE(ranked[1]->isPlayer());
    EXPECT_EQ(ranked[2], line[0]);
    EXPECT_EQ(elim().winnerTextLapComplete->text(), line[3]->gameObject().name());
    EXPECT_EQ(elim().looserTextLapFailed->text(), line[0]->gameObject().name());
    EXPECT_EQ(elim().lastLapDistanceText->text(), "best Speed  - 31 MPH");
    EXPECT_EQ(elim().lastLapAvgDistanceLooseText->text(), "best Speed  - 31 MPH");
    EXPECT_EQ(elim().wonamountTextWin->text(), "You Earned - 5000");
    EXPECT_EQ(order().Player_Rank.size(), line.size());
}

TEST_F(EliminationRaceTest, OnceOverTheBackKeyDoesNothingAndTheReadoutsAndBoardStayAsTheRaceEnded) {
    runSeconds(4.5f);
    lineUp(1);
    clockAboutToRunOut();
    ASSERT_TRUE(elim().scoreShown);
    const auto texts = [&] {
        std::vector<std::string> t{elim().playerPositionText->text(), elim().CurrentLap->text(),
                                   elim().lapSpeedTxt->text(), elim().timerCountText->text()};
        for (const auto& row : board().pos)
            t.insert(t.end(), {row->Name->text(), row->Speed->text(), row->Lap->text()});
        return t;
    };
    const auto shown = texts();
    auto& me = *engine::GameObject::findWithTag("Player")->getComponent<racemodel::Car>();
    me.currentLap = 1;
    me.currentSpeed = 40;
    racemodel::RaceController::playerCyclePos = 3;
    for (auto& rider : order().newwCarlist) rider->currentSpeed = 33;
    pressBackKey();
    runSeconds(1);
    EXPECT_FALSE(elim().pausePanel->activeSelf());
    EXPECT_EQ(tarnwell_engine::gameStatus, GameState::gameOver);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(texts(), shown);
}

}  // namespace
