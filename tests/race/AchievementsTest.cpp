// Podium finishes as the games service hears of them: the win thresholds on a first place, the
// integer progress of second and third places, and the classic mode counting every podium
// place as a win.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "platform/LocalGamesService.h"
#include "race/Achivement_Handler.h"
#include "racemodel/AchievementIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using race::Achivement_Handler;
using racemodel::AchievementIds;
using racemodel::AchievementRole;
using shell::GameModes;

// Drives the podium handler of a race mode and compares what it sends to the local games service
// with the counters it leaves in the profile. The fixture installs a signed-in service before a
// test body runs. A test then writes its starting counts, loads a scene with a fresh handler over
// them and reports a finishing rank. Reports are read back as short texts, each read returning
// only what came since the one before, so the order of reads matters. The last two tests exercise
// the service by itself.
class AchievementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The plain pointer is taken before the move, which hands ownership to the installed
        // service and leaves the local owner empty.
        auto owned = std::make_unique<platform::LocalGamesService>();
        service = owned.get();
        platform::GamesService::install(std::move(owned));
        service->signIn();
    }
    // The handler of a track scene, loaded over the profile as it stands.
    Achivement_Handler& handler() {
        // Starting counts belong in the profile before this call, since the new handler picks them
        // up from there.
        e.loadSceneFrom("Track", [] { engine::GameObject::create("Achivements").addComponent<Achivement_Handler>(); });
        return *Achivement_Handler::instance;
    }
    // The reports since the last call, as "id=percent".
    std::vector<std::string> heard() {
        std::vector<std::string> out;
        // The cast drops any fraction, so 96.67 would read as 96.
        for (std::size_t i = seen; i < service->reports().size(); ++i)
            out.push_back(service->reports()[i].id + "=" +
                          std::to_string(static_cast<int>(service->reports()[i].percent)));
        // Moving the mark lets a test tell a repeated report from an old one, and an empty result
        // means nothing new was sent.
        seen = service->reports().size();
        return out;
    }
    static std::string id(GameModes mode, AchievementRole role, int percent) {
        return AchievementIds::id(mode, role) + "=" + std::to_string(percent);
    }

    engine::Engine e;
    platform::LocalGamesService* service = nullptr;
    std::size_t seen = 0;
};

// The count goes 3, 4, 5, 6: nothing is sent at four, and the threshold is met again by each win
// from five on, not just by the one that reaches it.
TEST_F(AchievementsTest, TheFifthCheckpointWinReportsFiveWinsAndTheSixthReportsItAgain) {
    e.prefs().setInt("checkpoint_win_count", 3);
    Achivement_Handler& h = handler();
    h.CheckPoint_Achivement(1);
    EXPECT_TRUE(heard().empty()) << "four wins";
    const std::vector<std::string> five{id(GameModes::checkPoint, AchievementRole::fiveWins, 100)};
    h.CheckPoint_Achivement(1);
    EXPECT_EQ(heard(), five);
    h.CheckPoint_Achivement(1);
    EXPECT_EQ(heard(), five);
    EXPECT_EQ(e.prefs().getInt("checkpoint_win_count"), 6);
    EXPECT_EQ(h.checkpoint_win_count, 6);
}

TEST_F(AchievementsTest, TheFiftiethAndHundredthEliminationWinsReportEveryThresholdInOrder) {
    e.prefs().setInt("elimination_win_count", 49);
    Achivement_Handler& h = handler();
    h.Elimination_Achivement(1);
    EXPECT_EQ(heard(), (std::vector<std::string>{id(GameModes::elimination, AchievementRole::fiveWins, 100),
                                                 id(GameModes::elimination, AchievementRole::fiftyWins, 100)}));
    // Sets the first-place count straight to 99, so the next win is the hundredth and meets all
    // three thresholds, lowest first.
    h.setCount(GameModes::elimination, 1, 99);
    h.Elimination_Achivement(1);
    EXPECT_EQ(heard(), (std::vector<std::string>{id(GameModes::elimination, AchievementRole::fiveWins, 100),
                                                 id(GameModes::elimination, AchievementRole::fiftyWins, 100),
                                                 id(GameModes::elimination, AchievementRole::hundredWins, 100)}));
}

// Second places count towards 20, third places towards 30, in whole percent.
TEST_F(AchievementsTest, SecondAndThirdPlacesReportTheirShareInWholePercent) {
    struct Case {
        int rank, before, percent;
        AchievementRole role;
    };
    // The finish itself is counted before the share is taken: 6 earlier seconds make 7 of 20, or
    // 35, and 28 earlier thirds make 29 of 30, cut to 96. Past the target the share stays at 100,
    // as with 26 of 20.
    for (const Case c : {Case{2, 0, 5, AchievementRole::twentySecondPlaces},
                         {2, 6, 35, AchievementRole::twentySecondPlaces},
                         {2, 25, 100, AchievementRole::twentySecondPlaces},
                         {3, 0, 3, AchievementRole::thirtyThirdPlaces},
                         {3, 28, 96, AchievementRole::thirtyThirdPlaces},
                         {3, 30, 100, AchievementRole::thirtyThirdPlaces}}) {
        SCOPED_TRACE(c.before);
        for (const GameModes mode : {GameModes::elimination, GameModes::timetrail, GameModes::checkPoint}) {
            // Each pass overwrites the counter and reloads the scene, so no case inherits a count
            // from the one before.
            e.prefs().setInt(Achivement_Handler::key(mode, c.rank), c.before);
            Achivement_Handler& h = handler();
            if (mode == GameModes::elimination) h.Elimination_Achivement(c.rank);
            if (mode == GameModes::timetrail) h.Timetrail_Achivement(c.rank);
            if (mode == GameModes::checkPoint) h.CheckPoint_Achivement(c.rank);
            EXPECT_EQ(heard(), std::vector<std::string>{id(mode, c.role, c.percent)});
            EXPECT_EQ(e.prefs().getInt(Achivement_Handler::key(mode, c.rank)), c.before + 1);
        }
    }
}

// Ranks 1 to 3 all raise the one win count, here from 3 to 6, and the shares for second and third
// place are taken from it too.
TEST_F(AchievementsTest, ClassicPodiumPlacesAllGrowTheWinCount) {
    e.prefs().setInt("classic_win_count", 3);
    Achivement_Handler& h = handler();
    h.Classic_Achivement(2);
    EXPECT_EQ(e.prefs().getInt("classic_win_count"), 4);
    // The second-place counter stays untouched; the 20 percent below is the win count, 4 of 20.
    EXPECT_EQ(e.prefs().getInt(" classic_2_count"), 0);
    EXPECT_EQ(heard(), std::vector<std::string>{id(GameModes::classicRace, AchievementRole::twentySecondPlaces, 20)});
    h.Classic_Achivement(1);  // the fifth podium place is a fifth win
    EXPECT_EQ(heard(), std::vector<std::string>{id(GameModes::classicRace, AchievementRole::fiveWins, 100)});
    h.Classic_Achivement(3);
    // The sixth podium place gives 6 of 30, again 20 percent.
    EXPECT_EQ(heard(), std::vector<std::string>{id(GameModes::classicRace, AchievementRole::thirtyThirdPlaces, 20)});
    // Ranks off the podium neither report nor count.
    for (const int rank : {0, 4, -1}) h.Classic_Achivement(rank);
    EXPECT_TRUE(heard().empty());
    EXPECT_EQ(e.prefs().getInt("classic_win_count"), 6);
}

// The leading blank is part of the stored key; without it the 4 already saved would not be found.
TEST_F(AchievementsTest, AddingOneToEveryCounterKeepsTheBlankInTheClassicKeys) {
    e.prefs().setInt(" classic_2_count", 4);
    Achivement_Handler& h = handler();
    EXPECT_EQ(h.classic_2_count, 4);
    h.achiv_add();
    EXPECT_EQ(e.prefs().getInt(" classic_2_count"), 5);
    EXPECT_FALSE(e.prefs().hasKey("classic_2_count"));
    EXPECT_EQ(e.prefs().getInt("timetrial_3_count"), 1);
    // Then the checkpoint's second and third places once more.
    EXPECT_EQ(e.prefs().getInt("checkpoint_2_count"), 2);
    // Only the checkpoint's extra step reports: its counts are then 2, giving 2 of 20 as 10 and 2
    // of 30 as 6. The other counters grow silently.
    EXPECT_EQ(heard(), (std::vector<std::string>{id(GameModes::checkPoint, AchievementRole::twentySecondPlaces, 10),
                                                 id(GameModes::checkPoint, AchievementRole::thirtyThirdPlaces, 6)}));
}

TEST_F(AchievementsTest, TheServiceKeepsTheBestProgressAndScoreOnlyWhileSignedIn) {
    // Signing in belongs to each service object, so this one starts signed out although the
    // fixture's is signed in, and what it is told before signing in is dropped.
    platform::LocalGamesService fresh;
    fresh.reportProgress("a", 40);
    fresh.reportScore(platform::GamesService::kLeaderboardId, 900);
    EXPECT_EQ(fresh.progress("a"), 0);
    EXPECT_EQ(fresh.bestScore(platform::GamesService::kLeaderboardId), 0);
    fresh.signIn();
    // The lower 20 does not replace 40, and 140 is held to 100.
    for (const double p : {40.0, 20.0, 140.0}) fresh.reportProgress("a", p);
    for (const long s : {900L, 300L}) fresh.reportScore(platform::GamesService::kLeaderboardId, s);
    EXPECT_EQ(fresh.progress("a"), 100);
    EXPECT_EQ(fresh.bestScore(platform::GamesService::kLeaderboardId), 900);
}

// What the service was told lives in the profile's database: another service on the same
// profile (the next run) finds it without a report of its own.
TEST_F(AchievementsTest, TheServiceKeepsItsProgressAndScoresInTheProfile) {
    service->reportProgress("zorvik_classic_five_wins", 100);
    service->reportScore(platform::GamesService::kLeaderboardId, 7500);
    // The first service is still alive here, so its values must reach the profile as they are
    // reported, not when it is destroyed. Reading them back needs no sign-in.
    const platform::LocalGamesService nextRun;
    EXPECT_EQ(nextRun.progress("zorvik_classic_five_wins"), 100);
    EXPECT_EQ(nextRun.bestScore(platform::GamesService::kLeaderboardId), 7500);
    EXPECT_FALSE(nextRun.isSignedIn()) << "a run signs in afresh";
}

}  // namespace
