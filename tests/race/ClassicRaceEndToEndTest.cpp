// A whole classic race on the real track, ridden through the node triggers: a win across the
// line and a loss by the clock, and what each leaves in the profile.
#include "RaceFixture.h"

#include "bike/Power_Player.h"
#include "engine/ui/Text.h"
#include "race/DistanceCalc.h"
#include "racemodel/Car.h"
#include "scenes/tracks/TrackBuilder.h"
#include "shell/tarnwell_engine.h"

namespace {

using racetest::RaceFixture;

class ClassicRaceEndToEnd : public RaceFixture {
protected:
    int pref(const char* key) { return engine::prefs().getInt(key); }
};

TEST_F(ClassicRaceEndToEnd, AWinAcrossTheLinePaysTheFirstPrizeAndCountsAWin) {
    const int cash = pref("TotalCash"), score = pref("HighScore"), plays = pref("Game_Play_Count"),
              wins = pref("Level_Count");
    runSeconds(4.5f);
    auto* wall = engine::GameObject::find("BridgeWallLeft");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->layer(), scenes::kBridgeWallLayer);
    ridePlayer(layout.length() - 6.f, layout.length() + 20.f, 15.f);

    ASSERT_TRUE(manager().scoreShown);
    EXPECT_EQ(manager().winnerString, "You Win");
    EXPECT_TRUE(manager().winPanel->activeInHierarchy());
    // The ride down the middle of the course may pick up cash items on the way: paid on top.
    const int bonus = player().getComponent<bike::Power_Player>()->Bonus_amount;
    EXPECT_EQ(pref("TotalCash"), cash + 7500 + bonus);
    EXPECT_EQ(pref("HighScore"), score + 7500);
    EXPECT_EQ(pref("Game_Play_Count"), plays + 1);
    EXPECT_EQ(pref("Level_Count"), wins + 1);
    EXPECT_EQ(manager().lastLapPosTextWin->text(), "You Win");
    EXPECT_EQ(manager().winnerTextLapComplete->text(), player().name());
    EXPECT_EQ(manager().lastLapDistanceTextWin->text().rfind("Best Speed -", 0), 0u);
    EXPECT_EQ(wall->layer(), 0);  // solid once the player was under way
    EXPECT_GT(race::DistanceCalc::distanceCalc->distanceTravelled, layout.length());

    // The race is scored once: the clock running out later pays nothing more.
    manager().startTimer = 0.f;
    runSeconds(0.5f);
    EXPECT_EQ(pref("TotalCash"), cash + 7500 + bonus);
    EXPECT_EQ(pref("Level_Count"), wins + 1);
}

TEST_F(ClassicRaceEndToEnd, ALossByTheClockPaysThePlacesPrizeAndNoWin) {
    const int cash = pref("TotalCash"), score = pref("HighScore"), plays = pref("Game_Play_Count"),
              wins = pref("Level_Count");
    runSeconds(4.5f);
    manager().startTimer = 0.3f;
    runSeconds(0.5f);
    ASSERT_TRUE(manager().scoreShown);
    const int place = racemodel::RaceController::playerCyclePos;
    ASSERT_GT(place, 1);  // the field stands ahead of the player on the grid
    const float prizes[] = {0, frontend::startScript::istPrizeValue, frontend::startScript::sndPrizeValue,
                            frontend::startScript::thirdPrizeValue};
    const int prize = place <= 3 ? static_cast<int>(prizes[place]) : 0;
    EXPECT_EQ(manager().winnerString, "You loose");
    EXPECT_TRUE(manager().loosePanel->activeInHierarchy());
    EXPECT_EQ(pref("TotalCash"), cash + prize);
    EXPECT_EQ(pref("HighScore"), score + prize);
    EXPECT_EQ(pref("Game_Play_Count"), plays + 1);
    EXPECT_EQ(pref("Level_Count"), wins);
    EXPECT_EQ(manager().Player_lose_pos->text(), player().name() + " Rank " + std::to_string(place) +
                                                     (place == 2   ? "nd"
                                                      : place == 3 ? "rd"
                                                                   : "th"));
    EXPECT_EQ(manager().timerCountText->text(), "0:00");
}

}  // namespace
