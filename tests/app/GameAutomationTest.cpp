// The race's automation: `debug fall` and the player in `print state`, on a real track and
// where there is no bicycle to knock over.
#include "../race/RaceFixture.h"

#include "app/App.h"
#include "app/Automation.h"
#include "bike/Autopilot.h"
#include "bike/bicycle_code.h"
#include "bike/controlHub.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "race/FinishGap.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

using app::Automation;

// What a script run leaves behind: the status it stopped with and each line it printed, already
// parsed, so a test can look up fields by name.
struct ScriptRun {
    Automation::Status status;
    std::vector<nlohmann::json> lines;
};

// Runs `script` against the engine's scene, a frame at a time, for at most `seconds`.
ScriptRun runScript(engine::Engine& e, const std::string& script, float seconds) {
    std::ostringstream out;
    Automation a(out);
    app::wireGameAutomation(a);
    std::string error;
    EXPECT_TRUE(a.loadText(script, error)) << error;
    const float dt = 1.f / 60.f;
    // The script gets a turn before the first engine frame, then one after each frame. Commands
    // therefore act between frames, and a script that finishes at once runs no frame.
    Automation::Status s = a.beforeFrame(dt);
    for (float t = 0; t < seconds && s == Automation::Status::Running; t += dt) {
        e.frame(dt);
        s = a.beforeFrame(dt);
    }
    ScriptRun r{s, {}};
    std::istringstream in(out.str());
    // Each printed line has to be a JSON value of its own; parse throws on anything else, which
    // fails the test.
    for (std::string line; std::getline(in, line);) r.lines.push_back(nlohmann::json::parse(line));
    return r;
}

TEST(GameAutomationTest, WithoutAPlayerBicycleTheFallAndItemCommandsFailAndSayWhy) {
    struct Case {
        const char* line;
        const char* says;
    };
    const char* usage = "usage: debug fall | debug item bonus|sprint|boost|slow [AHEAD [RIGHT]]";
    const char* autopilotUsage = "usage: autopilot on [novice|average|expert] | autopilot off";
    // The cases also fix the order of the checks: arguments first, then the scene. "debug item
    // bonus 101" complains about the distance although there is no bicycle either, while "debug
    // item bonus" is well formed and gets as far as the missing bicycle. In the same way "expect
    // clock -1" gives the usage and "expect clock 0" reports that there is no race.
    for (const Case& c :
         {Case{"debug fall", "debug fall: no player bicycle in this scene"},
          {"until player crashed timeout 1", "player: no player bicycle in this scene"},
          {"debug", usage},
          {"debug jump", usage},
          {"debug item", usage},
          {"debug item banana", usage},
          {"debug item bonus 101", "debug item: AHEAD and RIGHT are metres, at most 100 either way"},
          {"debug item bonus 5 2 1", usage},
          {"debug item bonus", "debug item: no player bicycle in this scene"},
          {"expect collected 1", "collected: no player bicycle holding items in this scene"},
          {"expect collected 0.5", "usage: collected N (a whole number of items)"},
          {"expect clock -1", "usage: clock S (seconds left, 0-86400)"},
          {"expect clock 0", "clock: no race in this scene"},
          {"expect player asleep", "usage: player upright|down|crashed"},
          {"autopilot", autopilotUsage},
          {"autopilot on bold", autopilotUsage},
          {"autopilot off expert", autopilotUsage},
          {"autopilot on average now", autopilotUsage},
          {"debug camera", "usage: debug camera NAME|off [RIGHT UP FORWARD]"},
          {"debug camera Player 1 2", "usage: debug camera NAME|off [RIGHT UP FORWARD]"},
          {"debug camera Player 1 2 101", "debug camera: RIGHT, UP and FORWARD are metres, at most 100 either way"},
          {"debug camera Player", "debug camera: no object named or tagged Player"},
          {"quality", "usage: quality low|medium|high"},
          {"quality ultra", "usage: quality low|medium|high"}}) {
        // A bare engine with no scene loaded, so lookups for a bicycle, a race or a named object
        // find nothing. The 2 s limit leaves room for the one-second timeout in the `until` case.
        engine::Engine e;
        const ScriptRun r = runScript(e, c.line, 2.f);
        EXPECT_EQ(r.status, Automation::Status::Failed) << c.line;
        ASSERT_EQ(r.lines.size(), 1u) << c.line;
        // The whole message is compared, so rewording one of these errors means changing the table
        // too.
        EXPECT_EQ(r.lines[0]["error"], c.says) << c.line;
    }
}

// `quality` draws the run at a preset without touching the profile's choice.
TEST(GameAutomationTest, QualityDrawsThisRunAtAPresetAndLeavesTheProfilesAlone) {
    engine::Engine e;
    // Stored before the script runs and different from the preset it asks for, so an overwritten
    // choice would show up as "low".
    e.prefs().setString("Quality", "medium");
    const ScriptRun r = runScript(e, "quality low\nprint state\n", 1.f);
    ASSERT_EQ(r.status, Automation::Status::Finished);
    ASSERT_EQ(r.lines.size(), 1u);
    // The state reports the preset in use and the stored one separately; after `quality low` they
    // must differ.
    const auto& quality = r.lines[0]["state"]["quality"];
    EXPECT_EQ(quality["active"], "low");
    EXPECT_EQ(quality["renderScale"], 0.5);
    EXPECT_EQ(quality["stored"], "medium");
    EXPECT_FLOAT_EQ(e.renderScale(), 0.5f);
}

// Empty on purpose: TEST_F uses the class name as the suite name, so the test gets its own suite
// while sharing the race set-up.
class AutopilotRace : public racetest::RaceFixture {};

// `autopilot on average` rides the race to its end through the player's controls; the state
// gains race.finishGap only once the race is decided, and the gap agrees with the riders'
// progress along the course.
TEST_F(AutopilotRace, RidesTheRaceAtTheSkillAskedAndTheStateGivesTheFinishGapOnceDecided) {
    // The waits inside the script add up to at most 215 s (10 + 5 + 200), under the 220 s given to
    // the runner. A race that stalls therefore ends as a failed script with an error line, not as
    // one cut off while still running.
    const ScriptRun r = runScript(engine,
                                  "autopilot on average\nuntil status gamePlay timeout 10\nwait 5\nprint state\n"
                                  "until status gameOver timeout 200\nprint state\n",
                                  220.f);
    // Adds the last printed line to the failure message, which is where a failed command's error
    // would be; the empty check keeps back() from being called on an empty list.
    ASSERT_EQ(r.status, Automation::Status::Finished) << (r.lines.empty() ? "" : r.lines.back().dump());
    ASSERT_EQ(r.lines.size(), 2u);
    const auto& racing = r.lines[0]["state"]["race"];
    const auto& decided = r.lines[1]["state"]["race"];
    EXPECT_FALSE(racing.contains("finishGap"));
    // Read five seconds after the race came into play, so a bicycle that is not being ridden would
    // fail here.
    EXPECT_GT(racing["player"]["speed"].get<int>(), 15);  // it pedals
    ASSERT_TRUE(decided.contains("finishGap")) << decided.dump();
    const double gap = decided["finishGap"].get<double>();
    EXPECT_GE(gap, 0.0);
    EXPECT_LT(gap, 60.0);

    auto* pilot = engine::GameObject::find("gameScenario")->getComponent<bike::Autopilot>();
    EXPECT_EQ(pilot->skill(), bike::AutopilotSkill::average);
    EXPECT_EQ(decided["autopilot"], "average");
    // Progress along the course runs with the race order, and the finishers' is about a lap.
    const auto* measure = flow().getComponent<race::FinishGap>();
    ASSERT_NE(measure, nullptr);
    // Starts higher than any progress on the course, so the leader passes the first comparison.
    // Each later rider may be at most 1 ahead of the one before, which allows for riders nearly
    // level.
    float ahead = 1e9f;
    for (const auto& car : order().newwCarlist) {
        const float p = measure->progress(*car);
        EXPECT_LE(p, ahead + 1.f) << car->gameObject().name();
        ahead = p;
    }
    // The leader has finished, so its progress must be within 5% of the course length.
    EXPECT_NEAR(measure->progress(*order().newwCarlist.front()), layout.length(), 0.05f * layout.length());
}

class DebugFallInARace : public racetest::RaceFixture {};

TEST_F(DebugFallInARace, KnocksThePlayerOverAndTheStateShowsItFallen) {
    runSeconds(4.5f);  // the countdown: the race is in play
    ASSERT_EQ(shell::tarnwell_engine::gameStatus, shell::GameState::gamePlay);
    // The upright check comes first, to show that the command causes the fall and that the bicycle
    // was not already down. The script then waits for the crash to be detected before it prints
    // the second state. Its 3 s timeout is shorter than the 5 s limit, so a missed fall is
    // reported by the script itself.
    const ScriptRun r = runScript(engine,
                                  "expect player upright\nprint state\ndebug fall\n"
                                  "until player crashed timeout 3\nexpect player down\nprint state\n",
                                  5.f);
    ASSERT_EQ(r.status, Automation::Status::Finished) << (r.lines.empty() ? "" : r.lines.back().dump());
    ASSERT_EQ(r.lines.size(), 2u);
    const auto& before = r.lines[0]["state"];
    const auto& after = r.lines[1]["state"];
    const auto& standing = before["race"]["player"];
    const auto& fallen = after["race"]["player"];
    EXPECT_EQ(standing["upright"], true);
    EXPECT_EQ(standing["crashed"], false);
    EXPECT_EQ(fallen["upright"], false);
    EXPECT_EQ(fallen["crashed"], true);
    EXPECT_LT(after["time"].get<double>() - before["time"].get<double>(), 3.0);
    EXPECT_TRUE(fallen["speed"].is_number_integer());
    // runScript steps no more frames once the script is finished, so the live position can still
    // be compared with the printed one.
    const glm::vec3 p = player().transform().position();
    ASSERT_EQ(fallen["position"].size(), 3u);
    EXPECT_NEAR(fallen["position"][0].get<double>(), p.x, 1e-3);
    EXPECT_NEAR(fallen["position"][1].get<double>(), p.y, 1e-3);
    EXPECT_NEAR(fallen["position"][2].get<double>(), p.z, 1e-3);
}

class PlayerStateInARace : public racetest::RaceFixture {};

// Where the bicycle points and the steering it is given, as a harness steering it needs them:
// the right arrow held for a moment has turned the steering part of the way.
TEST_F(PlayerStateInARace, ShowsWhereTheBicyclePointsAndHowFarItSteers) {
    runSeconds(4.5f);
    // Pressed before the script starts and never released, so the key is held through the whole
    // 0.15 s wait, about nine frames.
    engine.input().injectKey(engine::Key::RightArrow, true);
    const ScriptRun r = runScript(engine, "wait 0.15\nprint state\n", 1.f);
    ASSERT_EQ(r.status, Automation::Status::Finished);
    ASSERT_EQ(r.lines.size(), 1u);
    const auto& state = r.lines[0]["state"]["race"]["player"];
    const float steering = state["steering"].get<float>();
    // The printed steering must be the value controlHub holds, not one worked out separately.
    EXPECT_NEAR(steering, engine::GameObject::find("gameScenario")->getComponent<bike::controlHub>()->Horizontal,
                1e-4f);
    // The two bounds catch steering that has not moved yet and steering that jumps straight to
    // full; after nine frames it should be in between.
    EXPECT_GT(steering, 0.2f);
    EXPECT_LT(steering, 0.8f);
    const glm::vec3 f = player().transform().forward();
    ASSERT_EQ(state["forward"].size(), 3u);
    // Compares the direction axis by axis, which a heading given as an angle or with swapped axes
    // would not pass.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(state["forward"][i].get<float>(), f[i], 1e-3f);
}

class DebugItemInARace : public racetest::RaceFixture {};

TEST_F(DebugItemInARace, PutsAnItemWhereThePlayerRidesIntoItAndTheStateShowsWhatItHolds) {
    runSeconds(4.5f);
    // An AHEAD of 0 puts both items where the player is, so riding on collects them well within
    // the one-second timeout. The first print, before any item is placed, is the baseline for the
    // second.
    const ScriptRun r = runScript(engine,
                                  "print state\ndebug item boost 0\ndebug item sprint 0\nuntil collected 2 timeout 1\n"
                                  "print state\n",
                                  3.f);
    ASSERT_EQ(r.status, Automation::Status::Finished) << (r.lines.empty() ? "" : r.lines.back().dump());
    ASSERT_EQ(r.lines.size(), 2u);
    const auto& before = r.lines[0]["state"]["race"]["player"]["items"];
    const auto& after = r.lines[1]["state"]["race"]["player"]["items"];
    // Comparing the whole object fixes the set of keys as well as the zeros. The onCourse value is
    // copied from the result itself, so here it only has to exist; how many items the track holds
    // is not fixed.
    EXPECT_EQ(before, (nlohmann::json{{"collected", 0},
                                      {"bonus", 0},
                                      {"boosts", 0},
                                      {"sprint", 0},
                                      {"slow", 0},
                                      {"onCourse", before["onCourse"]}}));
    EXPECT_EQ(after["collected"], 2);
    EXPECT_EQ(after["boosts"], 1);
    // Each placed item adds one to the course and each collected one takes it away, so two of each
    // must give the starting number again.
    EXPECT_EQ(after["onCourse"], before["onCourse"]) << "both taken off the course again";
}

}  // namespace

namespace {

// A fall in a race, end to end through the real scene: the knock, the fall detection, the
// retry panel and its count, and either the retry button or the count running out.
class FallInARace : public racetest::RaceFixture {
protected:
    // Every test in this class starts at the moment the retry panel opens, because the script
    // stops as soon as it is active. The 5000 in cash is the baseline for the test that the race
    // pays nothing. A failed ASSERT in SetUp makes the framework skip the test body, so no test
    // goes on without a fall.
    void SetUp() override {
        RaceFixture::SetUp();
        engine.prefs().setInt("TotalCash", 5000);
        runSeconds(4.5f);  // the countdown: the race is in play
        ASSERT_EQ(shell::tarnwell_engine::gameStatus, shell::GameState::gamePlay);
        const ScriptRun r = runScript(engine, "debug fall\nuntil active replayPanel timeout 3\n", 4.f);
        ASSERT_EQ(r.status, Automation::Status::Finished) << (r.lines.empty() ? "" : r.lines.back().dump());
    }
    bike::bicycle_code& cycle() { return *player().getComponent<bike::bicycle_code>(); }
    // Gives an empty text when the label is missing, so a comparison fails instead of reading
    // through a null reference.
    std::string retryCount() { return manager().timerTxt ? manager().timerTxt->text() : ""; }
};

TEST_F(FallInARace, TheRetryPutsTheBicycleUprightOnTheNearestNodeAtRestAndTheRaceGoesOn) {
    EXPECT_TRUE(cycle().crashed);
    // The 0.1 s beyond a full second keeps the check clear of the moment the number changes.
    runSeconds(1.1f);
    EXPECT_EQ(retryCount(), "3") << "the count runs: 4 at once, 3 a second later";
    // Read before the click: the answer depends on where the bicycle lies, and the retry moves it.
    const glm::vec3 node = cycle().GetCLosedNodes();  // where the retry will put it, from where it lies
    // Found by the name of its handler and clicked like a player's tap, so the link from button to
    // handler is tested too, not just the method.
    auto* retry = engine::ui::EventSystem::findButtonByHandler("RestartBike");
    ASSERT_TRUE(retry && retry->click());
    EXPECT_FALSE(manager().replayPanel->activeSelf());
    EXPECT_FALSE(cycle().crashed);
    const glm::vec3 at = player().transform().position();
    // The bicycle is placed 0.1 above the node, not on it, which is why it still has to land in
    // the seconds that follow.
    EXPECT_NEAR(glm::distance(at, node + glm::vec3(0, 0.1f, 0)), 0.f, 1e-3f);
    EXPECT_NEAR(glm::length(cycle().rbPlayer->velocity()), 0.f, 1e-4f);
    // An up vector within about 8 degrees of vertical, since the cosine of that angle is 0.99.
    EXPECT_GT(glm::dot(player().transform().up(), glm::vec3(0, 1, 0)), 0.99f) << "upright";

    // Two seconds are enough for a bad landing to show: a second crash, the panel opening again,
    // or the bicycle flung 3 or more from where it was put.
    runSeconds(2.f);
    EXPECT_EQ(shell::tarnwell_engine::gameStatus, shell::GameState::gamePlay);
    EXPECT_FALSE(manager().replayPanel->activeSelf());
    EXPECT_FALSE(cycle().crashed) << "it landed and stands";
    EXPECT_LT(glm::distance(player().transform().position(), at), 3.f) << "at rest where it was put, not thrown";
}

TEST_F(FallInARace, LeftAloneTheRetryEndsTheRaceAsALossAndPaysNothing) {
    // The count shows 4 at once and drops by one a second, so it is used up after about four
    // seconds; 5.5 s leaves room for the race to end.
    runSeconds(5.5f);
    EXPECT_FALSE(manager().replayPanel->activeSelf());
    EXPECT_TRUE(manager().loosePanel->activeSelf());
    // The exact text the game sets, spelling included; the comparison fails if either side is
    // changed alone.
    EXPECT_EQ(manager().winnerString, "You loose");
    EXPECT_EQ(manager().wonAmount, 0.f);
    // Still the amount stored in SetUp, so the loss has neither paid nor charged the player.
    EXPECT_EQ(engine.prefs().getInt("TotalCash"), 5000);
}

}  // namespace
