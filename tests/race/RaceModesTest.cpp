// The mode table: one row per mode with its track, the tracks on offer, the race parameters
// each mode draws, and entering a track putting the game in its mode.
#include "RaceFixture.h"

#include "engine/core/SceneRegistry.h"
#include "race/Achivement_Handler.h"
#include "race/ModeControllers.h"
#include "racemodel/RaceModes.h"
#include "shell/PlayerPrefsScript.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

using racemodel::kRaceModes;
using shell::GameModes;

// Listed by hand rather than taken from kRaceModes, so a mode whose row is missing from the table
// is still looked up. A mode added to the game has to be added here as well.
constexpr GameModes kAllModes[] = {GameModes::checkPoint, GameModes::classicRace, GameModes::timetrail,
                                   GameModes::elimination};

TEST(RaceModes, EveryModeHasItsOwnTrackAndEachTrackLeadsBackToItsMode) {
    std::set<std::string> scenes;
    for (GameModes mode : kAllModes) {
        const racemodel::RaceMode& row = racemodel::raceMode(mode);
        EXPECT_EQ(row.mode, mode) << static_cast<int>(mode);  // a missing row falls back to the first
        // Compares addresses, so the scene lookup must hand back the table's own row and not a
        // copy. Two modes sharing a scene would fail here for one of them.
        EXPECT_EQ(racemodel::raceModeForScene(row.scene), &row) << row.scene;
        scenes.insert(row.scene);
    }
    // The set drops repeated names, so the sizes match only when each mode has its own scene and
    // the table has no row for a mode left out of kAllModes.
    EXPECT_EQ(scenes.size(), kRaceModes.size());
    // An unknown scene gives null instead of falling back to the first row as raceMode does, so a
    // menu is not mistaken for a track.
    EXPECT_EQ(racemodel::raceModeForScene("Orvel_MainMenu"), nullptr);
    EXPECT_EQ(racemodel::raceModeForScene(""), nullptr);
}

TEST(RaceModes, EveryModesTrackCanBeEntered) {
    scenes::registerScenes();
    for (const racemodel::RaceMode& row : kRaceModes) EXPECT_TRUE(engine::SceneRegistry::has(row.scene)) << row.scene;
}

TEST(RaceModes, EnteringATrackPutsTheGameInItsModeWithItsControllerAndAchievementsOnTheLine) {
    engine::Engine e;
    scenes::registerScenes();
    // Starts in a different mode, so the classicRace seen after loading can only have come from
    // entering the track.
    shell::tarnwell_engine::gameModeStatus = GameModes::checkPoint;
    e.loadSceneFrom("Boot", scenes::buildPersistentObjects);
    ASSERT_TRUE(e.loadSceneNow("ClassicRaceMode"));
    EXPECT_EQ(shell::tarnwell_engine::gameModeStatus, GameModes::classicRace);
    engine::GameObject* line = engine::GameObject::find("StartFinish");
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line->getComponent<race::RaceManager>(), nullptr);
    // The statics must point at the components on this scene's line; merely being set is not
    // enough.
    EXPECT_EQ(race::RaceFlow::current.get(), line->getComponent<race::RaceFlow>());
    EXPECT_EQ(race::Achivement_Handler::instance.get(), line->getComponent<race::Achivement_Handler>());
}

// One draw: the mode, laps and tutorial flag going in, then the values expected out. When speed is
// negative the pick is random, and first, second and third are not read.
struct DrawCase {
    GameModes mode;
    int laps;
    bool tutorial;
    int expectedLaps;
    float time, first, second, third, speed;  // speed < 0: one of the checkpoint list
};

class RaceParametersTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(RaceParametersTest, EachModeDrawsItsLapsTimeAndPrizesByItsRule) {
    engine::Engine e;
    const DrawCase c = GetParam();
    // The rows that expect 40 show that their modes leave the speed alone, while the tutorial row
    // expects it replaced by 25.
    frontend::startScript::targetSpeed = 40;  // what the last checkpoint pick left
    shell::PlayerPrefsScript::is_tutorial = c.tutorial;
    frontend::startScript::setRaceParameters(c.mode, c.laps);
    using frontend::startScript;
    EXPECT_EQ(startScript::targetlap, c.expectedLaps);
    EXPECT_FLOAT_EQ(startScript::targettime, c.time);
    const float speed = startScript::targetSpeed;
    // The prizes are checked against whichever speed was drawn: a draw of 30 would have to pay
    // 3000, 2250 and 1500.
    if (c.speed < 0) {
        const auto& list = startScript::targetavgspeedsRandom;
        EXPECT_TRUE(std::ranges::find(list, speed) != list.end()) << speed;
        EXPECT_FLOAT_EQ(startScript::istPrizeValue, speed * 100);
        EXPECT_FLOAT_EQ(startScript::sndPrizeValue, speed * 75);
        EXPECT_FLOAT_EQ(startScript::thirdPrizeValue, speed * 50);
    } else {
        EXPECT_FLOAT_EQ(speed, c.speed);
        EXPECT_FLOAT_EQ(startScript::istPrizeValue, c.first);
        EXPECT_FLOAT_EQ(startScript::sndPrizeValue, c.second);
        EXPECT_FLOAT_EQ(startScript::thirdPrizeValue, c.third);
    }
}

// Each lap gives 150 seconds, so 2 laps give 300. Laps are held between 1 and 3: asking for 0
// draws 1 lap and 150 seconds, asking for 7 draws 3 laps and 450.
INSTANTIATE_TEST_SUITE_P(Modes, RaceParametersTest,
                         ::testing::Values(DrawCase{GameModes::classicRace, 2, false, 2, 300, 7500, 5000, 3500, 40},
                                           DrawCase{GameModes::elimination, 1, false, 1, 150, 7500, 5000, 3500, 40},
                                           DrawCase{GameModes::timetrail, 3, false, 3, 450, 7500, 5000, 3500, 40},
                                           DrawCase{GameModes::classicRace, 0, false, 1, 150, 7500, 5000, 3500, 40},
                                           DrawCase{GameModes::classicRace, 7, false, 3, 450, 7500, 5000, 3500, 40},
                                           DrawCase{GameModes::checkPoint, 1, true, 1, 150, 2500, 1875, 1250, 25},
                                           DrawCase{GameModes::checkPoint, 2, false, 2, 300, 0, 0, 0, -1}));

}  // namespace
