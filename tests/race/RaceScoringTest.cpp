// The result's order by the mode's scoring policy: when the race turns over, when the win is
// counted, and the mode's own step before the prize is paid.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "race/RaceScoring.h"
#include "racemodel/RaceModes.h"
#include "shell/tarnwell_engine.h"

#include <gtest/gtest.h>

namespace {

using shell::GameModes;
using shell::GameState;

// A stored total that may not start at zero, so the tests compare it with a reading taken
// beforehand.
int wins() { return engine::prefs().getInt("Level_Count"); }
bool over() { return shell::tarnwell_engine::gameStatus == GameState::gameOver; }

// What must already be true at two moments inside winPanel: whether the race is over when the
// panel opens, and whether the win is in the stored count when scoring runs.
struct PanelCase {
    GameModes mode;
    bool overWhenOpening;
    bool winCountedBeforeScoring;
};

class WinPanelOrderTest : public ::testing::TestWithParam<PanelCase> {};

TEST_P(WinPanelOrderTest, TheWinPanelTurnsTheRaceOverAndCountsTheWinWhereTheModeSays) {
    engine::Engine e;
    shell::tarnwell_engine::gameStatus = GameState::gamePlay;
    const int before = wins();
    bool overAtOpen = false;
    // Starts at -1 so that a scoring callback that never runs cannot pass for a count of 0.
    int winsAtScoring = -1;
    race::RaceScoring scoring(racemodel::raceMode(GetParam().mode).scoring);
    // The callbacks sample the state while winPanel is running, because afterwards the win is
    // counted in every mode and the order could no longer be told. For classicRace winsAtScoring
    // is 0 and the total reaches 1 only later; for elimination it is already 1.
    scoring.winPanel(
        false, [&] { overAtOpen = over(); }, [&] { winsAtScoring = wins() - before; });
    EXPECT_EQ(overAtOpen, GetParam().overWhenOpening);
    EXPECT_EQ(winsAtScoring, GetParam().winCountedBeforeScoring ? 1 : 0);
    EXPECT_EQ(wins() - before, 1);

    // Put back to gamePlay because the win panel can leave the race over, which would hide when
    // the loss panel turns it over.
    shell::tarnwell_engine::gameStatus = GameState::gamePlay;
    scoring.lossPanel(
        false, [&] { overAtOpen = over(); }, [] {});
    EXPECT_EQ(overAtOpen, GetParam().overWhenOpening);
    EXPECT_EQ(wins() - before, 1);  // a loss counts no win

    // Once the race has been scored, neither panel opens, scores or counts again.
    shell::tarnwell_engine::gameStatus = GameState::gamePlay;
    int calls = 0;
    scoring.winPanel(
        true, [&] { ++calls; }, [&] { ++calls; });
    scoring.lossPanel(
        true, [&] { ++calls; }, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(wins() - before, 1);
    EXPECT_FALSE(over());
}

INSTANTIATE_TEST_SUITE_P(Modes, WinPanelOrderTest,
                         ::testing::Values(PanelCase{GameModes::classicRace, false, false},
                                           PanelCase{GameModes::checkPoint, false, true},
                                           PanelCase{GameModes::elimination, true, true},
                                           PanelCase{GameModes::timetrail, true, true}));

// The step sets the prize to 2500. checkPoint runs it and HighScore rises by 2500; classicRace
// does not, so the prize stays 0 and nothing is added.
TEST(RaceScoring, TheModesOwnStepRunsBeforeThePrizeIsPaidOnlyWhereItsPolicyHasOne) {
    for (const auto& [mode, paid] : {std::pair{GameModes::checkPoint, 2500}, std::pair{GameModes::classicRace, 0}}) {
        SCOPED_TRACE(static_cast<int>(mode));
        engine::Engine e;
        const int score = engine::prefs().getInt("HighScore");
        const int plays = engine::prefs().getInt("Game_Play_Count");
        bool scored = false;
        float prize = 0;
        const engine::Ref<engine::GameObject> noReadout;
        // Not a value the score should pass, so the 0 expected below also proves that writeTexts
        // was called.
        float averageSeen = -1;
        const race::RaceScoring scoring(racemodel::raceMode(mode).scoring);
        // scoreShown and wonAmount refer to the locals: score sets the first, and the step's
        // change to prize is seen when the prize is paid.
        scoring.score({.scoreShown = scored,
                       .wonAmount = prize,
                       .bonus = 0,
                       .bonusWin = noReadout,
                       .bonusLoose = noReadout,
                       .beforePaying = [&] { prize = 2500; },
                       .writeTexts = [&](float average) { averageSeen = average; }});
        EXPECT_TRUE(scored);
        EXPECT_TRUE(over());
        EXPECT_EQ(engine::prefs().getInt("HighScore") - score, paid);
        EXPECT_EQ(averageSeen, 0.f);

        // scored is now true, so this call must stop before the step, the payment and the null
        // writeTexts. For classicRace a repeat would add 0 anyway, so there it is the play count
        // that would give it away.
        scoring.score({.scoreShown = scored,
                       .wonAmount = prize,
                       .bonus = 0,
                       .bonusWin = noReadout,
                       .bonusLoose = noReadout,
                       .beforePaying = [&] { prize = 9999; },
                       .writeTexts = nullptr});
        EXPECT_EQ(engine::prefs().getInt("HighScore") - score, paid);     // scored once
        EXPECT_EQ(engine::prefs().getInt("Game_Play_Count") - plays, 1);  // and counted once
    }
}

}  // namespace
