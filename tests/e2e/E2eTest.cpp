// Runs the real zorvik binary with automation scripts, as a player's machine would.
#include "../ads/AdTestServer.h"
#include "../scenes/SolidBodies.h"
#include "engine/storage/Prefs.h"
#include "scenes/tracks/TrackLayout.h"
#include "scenes/tracks/TrackMeshes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sqlite3.h>

#include <sys/wait.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

struct RunResult {
    int exitCode = -1;
    std::vector<nlohmann::json> lines;
};

class E2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zorvik-e2e-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        profile = (dir / "profile.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // The players these tests play have done the first-run tutorial, whose steps would cover the
    // menu and hold the checkpoint race: a profile not yet made starts with it finished. A test
    // of the tutorial itself plays a brand-new player instead.
    bool newPlayer = false;
    void prepareProfile() {
        if (newPlayer || fs::exists(profile)) return;
        const auto prefs = Prefs::open(profile);
        ASSERT_TRUE(prefs);
        prefs->setInt("is_tutorial", 0);
        prefs->setInt("tuto_count", 2);
    }

    // `env` goes before the command ("ZORVIK_DATA=/tmp/x").
    RunResult zorvik(const std::string& script, const std::string& extra = "", const std::string& env = "") {
        prepareProfile();
        const fs::path file = dir / "script.txt";
        std::ofstream(file) << script;
        const std::string cmd = env + " " + std::string(ZORVIK_BINARY) + " --headless --profile " + profile +
                                " --script " + file.string() + " " + extra + " 2>" + (dir / "stderr.txt").string();
        RunResult r;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return r;
        std::array<char, 65536> buf{};
        std::string out;
        while (std::fgets(buf.data(), static_cast<int>(buf.size()), p)) out += buf.data();
        const int status = ::pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::size_t start = 0;
        for (std::size_t nl; (nl = out.find('\n', start)) != std::string::npos; start = nl + 1)
            r.lines.push_back(nlohmann::json::parse(out.substr(start, nl - start)));
        return r;
    }

    // Runs the binary with `args` as a shell would, stdout dropped; the exit code, stderr in `err`.
    int exitOf(const std::string& args, std::string& err) {
        prepareProfile();
        const fs::path errFile = dir / "stderr.txt";
        const int status = std::system(
            (std::string(ZORVIK_BINARY) + " --profile " + profile + " " + args + " >/dev/null 2>" + errFile.string())
                .c_str());
        std::ifstream in(errFile);
        err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
    std::string profile;
};

TEST_F(E2eTest, NewProfileReadsItsDefaults) {
    const RunResult r = zorvik("pref get TotalCash\n");
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0], (nlohmann::json{{"pref", "TotalCash"}, {"value", 5000}}));

    // The file on disk is a plain SQLite database holding exactly the defaults.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(profile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*), sum(key IN ('Privacy','Service_Time')) FROM prefs", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 48);  // the first-start table, no more
    EXPECT_EQ(sqlite3_column_int(st, 1), 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(E2eTest, WhatPlayChangedSurvivesTheNextStart) {
    ASSERT_EQ(zorvik("pref set TotalCash int 0\npref set is_tutorial int 2\nframes 1\n").exitCode, 0);
    const RunResult r = zorvik("pref get TotalCash\nexpect pref is_tutorial == 2\nprint state\n");
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.lines[0]["value"], 0);
    EXPECT_EQ(r.lines[1]["state"]["prefs"]["TotalCash"], 0);
}

TEST_F(E2eTest, AFailedExpectationSaysWhyAndExitsOne) {
    const RunResult r = zorvik("frames 2\nexpect pref TotalCash == 1\nprint state\n");
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0]["line"], 2);
    EXPECT_TRUE(r.lines[0].contains("error"));
}

TEST_F(E2eTest, UntilTimesOutAndUnknownCommandsFail) {
    EXPECT_EQ(zorvik("until scene Nowhere timeout 0.5\n").exitCode, 1);
    EXPECT_EQ(zorvik("fly away\n").exitCode, 1);
    const RunResult r = zorvik("until scene Boot timeout 1\nwait 0.25\nprint state\n");
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_NEAR(r.lines[0]["state"]["time"].get<double>(), 0.25, 0.02);
}

// Options the loop cannot honour stop the run before it starts, naming the rule.
TEST_F(E2eTest, OptionsOutOfRangeAreRefusedWithTheRule) {
    std::ofstream(dir / "s.txt") << "frames 1\n";
    const std::string script = " --headless --script " + (dir / "s.txt").string();
    struct Case {
        const char* options;
        bool ok;
        const char* says;
    };
    for (const Case& c : {Case{"--fps 9", false, "not in range 10 to 1000"},
                          {"--fps 1001", false, "not in range 10 to 1000"},
                          {"--fps 10", true, ""},
                          {"--seed -1", false, "a whole number from 0 to 18446744073709551615"},
                          {"--seed 18446744073709551616", false, "a whole number from 0 to"},
                          {"--seed 0x10", false, "a whole number from 0 to"},
                          {"--seed 18446744073709551615", true, ""},
                          {"--seed 0", true, ""},
                          {"--ad-timeout 0", false, "not in range 0.1 to 15"},
                          {"--ad-timeout 16", false, "not in range 0.1 to 15"}}) {
        std::string err;
        const int code = exitOf(c.options + script, err);
        EXPECT_EQ(code == 0, c.ok) << c.options << ": " << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.options << ": " << err;
    }
}

TEST_F(E2eTest, AScriptThatIsADirectoryOrHasAnOpenQuoteRunsNothing) {
    std::ofstream(dir / "quote.txt") << "pref set TotalCash int 1\nexpect text X == \"abc\n";
    struct Case {
        fs::path script;
        const char* says;
    };
    for (const Case& c : {Case{dir, "is a directory"}, {dir / "quote.txt", "line 2: unterminated quote"}}) {
        std::string err;
        EXPECT_NE(exitOf("--headless --script " + c.script.string(), err), 0) << c.script;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
    EXPECT_EQ(zorvik("pref get TotalCash\n").lines.at(0)["value"], 5000);  // the refused script changed nothing
}

// A stopped script has not passed: the run says so and exits with the shell's code for the signal.
TEST_F(E2eTest, AScriptCutShortByASignalFails) {
    std::ofstream(dir / "s.txt") << "wait 86400\n";
    for (const auto& [signal, code] : {std::pair{"TERM", 143}, {"INT", 130}}) {
        std::string err;
        // The shell starts background jobs with SIGINT ignored; trap - puts the default back for the child.
        const std::string args = "--headless --script " + (dir / "s.txt").string();
        const std::string cmd = "sh -c 'trap - INT; " + std::string(ZORVIK_BINARY) + " --profile " + profile + " " +
                                args + " >/dev/null 2>" + (dir / "stderr.txt").string() + " & pid=$!; sleep 1; kill -" +
                                signal + " $pid; wait $pid'";
        const int status = std::system(cmd.c_str());
        std::ifstream in(dir / "stderr.txt");
        err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, code) << signal;
        EXPECT_NE(err.find(std::string("interrupted by SIG") + signal), std::string::npos) << err;
    }
}

TEST_F(E2eTest, AScreenshotThatCannotBeWrittenInFullFails) {
    std::ofstream(dir / "s.txt") << "frames 2\nscreenshot /dev/full\n";
    std::string err;
    EXPECT_EQ(exitOf("--offscreen --script " + (dir / "s.txt").string(), err), 1);
    EXPECT_NE(err.find("cannot write /dev/full in full"), std::string::npos) << err;
}

TEST_F(E2eTest, AProfileOfRandomBytesIsMovedAsideAndTheGameStarts) {
    {
        std::ofstream f(profile, std::ios::binary);
        std::mt19937 rng(7);
        for (int i = 0; i < 8192; ++i) f.put(static_cast<char>(rng()));
    }
    const RunResult r = zorvik("pref get TotalCash\n");
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.lines[0]["value"], 5000);
    int asideCount = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++asideCount;
    EXPECT_EQ(asideCount, 1);
}

// A second game on a profile another one holds runs on, says on screen that its progress is
// not kept, leaves the file alone and, scripted, does not pass.
TEST_F(E2eTest, ASecondGameOnAHeldProfileTellsThePlayerAndSavesNothing) {
    auto first = Prefs::open(profile);
    first->setInt("TotalCash", 12500);
    ASSERT_TRUE(first->commit());
    const RunResult r =
        zorvik("pref set TotalCash int 1\nframes 3\nexpect active ProfileNoticeStrip\nprint text ProfileNoticeText\n");
    EXPECT_EQ(r.exitCode, 4);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_NE(r.lines[0].dump().find("not being saved"), std::string::npos) << r.lines[0];
    std::ifstream in(dir / "stderr.txt");
    const std::string err{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(err.find("another running game"), std::string::npos) << err;
    EXPECT_EQ(first->getInt("TotalCash"), 12500);
    first.reset();
    EXPECT_EQ(Prefs::open(profile)->getInt("TotalCash"), 12500);
}

// A bad byte in a script, or in a profile edited by hand, never ends the output: every line
// is still JSON, with U+FFFD in the byte's place.
TEST_F(E2eTest, InvalidUtf8NeverBreaksTheOutput) {
    Prefs::open(profile);  // the file, with its table
    {
        sqlite3* db = nullptr;
        sqlite3_open(profile.c_str(), &db);
        sqlite3_exec(db, "INSERT INTO prefs VALUES ('PlayerSetName', 'string', CAST(x'4DFF61' AS TEXT))", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
    }
    const RunResult state = zorvik("print state\n");
    ASSERT_EQ(state.exitCode, 0);
    ASSERT_EQ(state.lines.size(), 1u);
    EXPECT_EQ(state.lines[0]["state"]["prefs"]["PlayerSetName"],
              "M\xEF\xBF\xBD"
              "a");
    const RunResult bad = zorvik("print text No\xFFwhere\n");
    EXPECT_EQ(bad.exitCode, 1);
    ASSERT_EQ(bad.lines.size(), 1u);  // parsed: the line is JSON
    EXPECT_NE(bad.lines[0]["command"].get<std::string>().find("\xEF\xBF\xBD"), std::string::npos);
}

// The privacy button is there from the first frame, but under the splash: a tap would land on
// the splash, so press says so instead of reporting a tap that did nothing.
TEST_F(E2eTest, PressFailsOnAButtonSomethingCovers) {
    const RunResult r = zorvik("frames 2\npress Privacy_ok_btn\n");
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_NE(r.lines[0]["error"].get<std::string>().find("covered by"), std::string::npos) << r.lines[0];
    EXPECT_EQ(zorvik("until inactive Splash timeout 3\npress Privacy_ok_btn\nexpect pref Privacy == 1\n").exitCode, 0);
}

// A start on a machine without a sound card says so in one line of the game's own; the sound
// libraries' complaints never reach the terminal.
TEST_F(E2eTest, AnOffscreenStartPrintsOnlyTheGamesOwnLines) {
    std::ofstream(dir / "s.txt") << "frames 3\n";
    std::string err;
    ASSERT_EQ(exitOf("--offscreen --script " + (dir / "s.txt").string(), err), 0) << err;
    for (const char* foreign : {"ALSA lib", "AL lib"}) EXPECT_EQ(err.find(foreign), std::string::npos) << err;
    EXPECT_NE(err.find("audio: "), std::string::npos) << "one line says where the sound goes: " << err;
}

// Fifty races in one process, each started again with RETRY on its result panel: after the
// first, memory stays within 5 MB and the open files do not grow. (Not under the address
// sanitizer, whose quarantine holds freed memory on purpose.)
TEST_F(E2eTest, FiftyRacesInOneProcessKeepMemoryAndFilesFlat) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer keeps freed memory";
#endif
    constexpr int kRaces = 50;
    std::string script;
    for (int race = 1; race <= kRaces; ++race) {
        script += "until status gamePlay timeout 60\nuntil status gameOver timeout 300\n";
        script += "expect pref Game_Play_Count == " + std::to_string(race) + "\n";
        if (race == 1 || race == kRaces) script += "print process\n";
        if (race < kRaces) script += "wait 1\npress Restart\nuntil inactive loadingPanel timeout 20\n";
    }
    const RunResult r = zorvik(script, "--scene ClassicRaceMode --laps 1 --autopilot");
    ASSERT_EQ(r.exitCode, 0) << (r.lines.empty() ? nlohmann::json() : r.lines.back());
    ASSERT_EQ(r.lines.size(), 2u);
    const auto& first = r.lines[0]["process"];
    const auto& last = r.lines[1]["process"];
    EXPECT_LE(last["rssKb"].get<long>() - first["rssKb"].get<long>(), 5 * 1024) << first << " then " << last;
    EXPECT_EQ(last["openFiles"], first["openFiles"]);
}

// A damaged track file: the scripted run stops at once with the field at fault, exit 1, and
// never hangs behind the loading screen.
TEST_F(E2eTest, ATrackThatCannotBeBuiltFailsAScriptWithTheReason) {
    fs::copy(ZORVIK_SOURCE_DIR "/data", dir / "data", fs::copy_options::recursive);
    std::ofstream(dir / "data" / "tracks" / "ClassicRaceMode.json")
        << R"({"points": [[0,-40,0],[0,40,0],[40,40,0],[40,-40,0]], "bridges": [1]})";
    const RunResult r = zorvik("until status gamePlay timeout 30\n", "--scene ClassicRaceMode",
                               "ZORVIK_DATA=" + (dir / "data").string());
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_FALSE(r.lines.empty());
    EXPECT_EQ(r.lines.back()["error"], "track ClassicRaceMode could not be built: bridges[0] must be an object");
}

// A player who never pedals an elimination race stands last when the first interval ends: they
// are out at once, on the loss panel, and the race ends there. Until the elimination course is
// in the data, the race runs on a copy of the classic course under its name.
TEST_F(E2eTest, AnEliminationRiderWhoNeverPedalsIsOutAtTheFirstIntervalAndTheRaceEndsThere) {
    fs::copy(ZORVIK_SOURCE_DIR "/data", dir / "data", fs::copy_options::recursive);
    const fs::path tracks = dir / "data" / "tracks";
    if (!fs::exists(tracks / "EliminationMode.json"))
        fs::copy_file(tracks / "ClassicRaceMode.json", tracks / "EliminationMode.json");
    const RunResult r = zorvik(
        "pref set PlayerSetName string Sam\n"
        "until status gamePlay timeout 40\n"
        "print state\n"
        "until status gameOver timeout 160\n"
        "print state\n"
        "expect active loosePanel\n"
        "expect text Player_lose_pos == \"Sam is Eliminated.\"\n"
        "wait 60\n"
        "print state\n",
        "--scene EliminationMode --laps 1", "ZORVIK_DATA=" + (dir / "data").string());
    ASSERT_EQ(r.exitCode, 0) << (r.lines.empty() ? nlohmann::json() : r.lines.back());
    ASSERT_EQ(r.lines.size(), 3u);
    const auto& start = r.lines[0]["state"]["race"];
    EXPECT_EQ(start["mode"], "elimination");
    EXPECT_EQ(start["eliminated"], nlohmann::json::array());
    EXPECT_EQ(start["nextElimination"], 100);
    const auto& out = r.lines[1]["state"]["race"];
    EXPECT_EQ(out["eliminated"], nlohmann::json::array({"Sam"}));
    EXPECT_NEAR(out["clock"].get<double>(), 100, 0.1);
    EXPECT_TRUE(out["nextElimination"].is_null());
    EXPECT_EQ(out["result"]["prize"], 0);
    // A minute on: no one else is out and the clock stands where the race ended.
    const auto& later = r.lines[2]["state"]["race"];
    EXPECT_EQ(later["eliminated"], out["eliminated"]);
    EXPECT_EQ(later["clock"], out["clock"]);
    EXPECT_EQ(later["order"].size(), out["order"].size());
}

// A player who rides flat out into a wall, with the nitro, stays on the course: through the real
// binary and its keys, the bicycle's position sampled every half second, on both sides, from
// the grid and again further round the lap.
TEST_F(E2eTest, RidingFlatOutIntoEitherWallNeverLeavesTheCourse) {
    std::string error;
    const auto layout = scenes::TrackLayout::load("ClassicRaceMode", error);
    ASSERT_TRUE(layout) << error;
    const float outside = layout->width() / 2 + scenes::kWallInset + scenes::kWallThickness;
    for (const char* steer : {"left", "right"})
        for (const float before : {0.f, 6.f}) {  // into the wall at the grid, and at speed later on
            SCOPED_TRACE(std::string(steer) + " after " + std::to_string(before) + " s");
            std::string script = "until status gamePlay timeout 30\nkey down up\n";
            if (before > 0) script += "wait " + std::to_string(before) + "\n";
            script += std::string("key down ") + steer + "\nkey down b\n";
            for (int i = 0; i < 16; ++i) script += "wait 0.5\nprint state\n";
            const RunResult r = zorvik(script, "--scene ClassicRaceMode");
            ASSERT_EQ(r.exitCode, 0);
            ASSERT_EQ(r.lines.size(), 16u);
            float widest = 0;
            for (const auto& line : r.lines) {
                const auto& p = line["state"]["race"]["player"]["position"];
                const glm::vec3 at{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
                widest = std::max(widest, solidtest::lateralOffset(*layout, at));
                EXPECT_GT(at.y, layout->pointAt(layout->nearestS(at)).y - 1.f) << "never under the road";
            }
            EXPECT_GT(widest, layout->width() / 2) << "it did reach the wall";
            EXPECT_LT(widest, outside) << "never past the wall";
        }
}

// Every track raced by the built-in rider through the real binary, one lap (the time trial
// until its clock runs out): the player's bicycle, sampled every second, never leaves the
// road between the walls nor drops below it, over and under the figure-eight's viaduct too,
// and the race ends in its own mode on a result panel.
TEST_F(E2eTest, TheAutopilotRacesEveryTrackToItsResultWithoutLeavingTheCourse) {
    struct Track {
        const char* scene;
        const char* mode;
    };
    for (const Track track : {Track{"ClassicRaceMode", "classic"}, Track{"DriftTrackCheckpoint", "checkpoint"},
                              Track{"EliminationMode", "elimination"}, Track{"TimeTrailMode", "timetrial"}}) {
        SCOPED_TRACE(track.scene);
        std::string error;
        const auto layout = scenes::TrackLayout::load(track.scene, error);
        ASSERT_TRUE(layout) << error;
        std::string script = "until status gamePlay timeout 30\n";
        for (int i = 0; i < 160; ++i) script += "wait 1\nprint state\n";
        script += "until status gameOver timeout 60\nprint state\n";
        const RunResult r = zorvik(script, std::string("--autopilot --laps 1 --scene ") + track.scene);
        ASSERT_EQ(r.exitCode, 0);
        ASSERT_FALSE(r.lines.empty());
        const float outside = layout->width() / 2 + scenes::kWallInset;
        int racing = 0;
        for (const auto& line : r.lines) {
            if (line["state"]["gameStatus"] != "gamePlay") continue;
            ++racing;
            const auto& p = line["state"]["race"]["player"]["position"];
            const glm::vec3 at{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
            EXPECT_LT(solidtest::lateralOffset(*layout, at), outside) << "on the road at " << line["state"]["time"];
            EXPECT_GT(at.y, layout->pointAt(layout->nearestS(at)).y - 1.f)
                << "not under it at " << line["state"]["time"];
        }
        EXPECT_GT(racing, 50);
        const auto& last = r.lines.back()["state"];
        EXPECT_EQ(last["gameStatus"], "gameOver");
        EXPECT_EQ(last["race"]["mode"], track.mode);
        const auto& panels = last["panels"];
        EXPECT_TRUE(std::find(panels.begin(), panels.end(), "winPanel") != panels.end() ||
                    std::find(panels.begin(), panels.end(), "loosePanel") != panels.end())
            << panels;
    }
}

TEST_F(E2eTest, PrintTextReadsWhatWasTypedIntoAnInputField) {
    const RunResult r =
        zorvik("frames 2\nclick NameField\ntype Mia\nframes 1\nprint text NameField\n", "--scene ui-gallery");
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0]["value"], "Mia") << r.lines[0];
}

// On the desktop the notice asks for a click, as a phone's asks for a tap.
TEST_F(E2eTest, ThePrivacyNoticeSpeaksTheDesktopsLanguage) {
    const RunResult r = zorvik("frames 2\nprint text Notice\n");
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.lines.size(), 1u);
    const std::string notice = r.lines[0]["value"];
    EXPECT_NE(notice.find("Click ACCEPT"), std::string::npos) << notice;
    EXPECT_EQ(notice.find("Tap"), std::string::npos) << notice;
}

// The first start waits on the privacy notice; once it is accepted the next start with the
// same profile opens the menu at once.
TEST_F(E2eTest, ASecondStartWithTheSameProfileSkipsThePrivacyNotice) {
    const RunResult first = zorvik(
        "frames 2\nprint state\nuntil inactive Splash timeout 3\npress Privacy_ok_btn\n"
        "until scene Orvel_MainMenu timeout 1\n");
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(first.lines.size(), 1u);
    EXPECT_EQ(first.lines[0]["state"]["scene"], "Boot");
    EXPECT_EQ(first.lines[0]["state"]["panels"], nlohmann::json::array({"Privacy_prompt"}));

    const RunResult second = zorvik("frames 1\nprint state\n");
    ASSERT_EQ(second.exitCode, 0);
    ASSERT_EQ(second.lines.size(), 1u);
    EXPECT_EQ(second.lines[0]["state"]["scene"], "Orvel_MainMenu");
    EXPECT_EQ(second.lines[0]["state"]["prefs"]["Privacy"], 1);
    const auto& panels = second.lines[0]["state"]["panels"];
    EXPECT_EQ(std::count(panels.begin(), panels.end(), "Privacy_prompt"), 0) << panels;
    EXPECT_EQ(std::count(panels.begin(), panels.end(), "playerSetNamePanel"), 1) << "a name comes next: " << panels;
}

// A track opened directly has no menu to come from: it still shows the loading screen once,
// runs its intro and counts down.
TEST_F(E2eTest, ATrackOpenedDirectlyStartsThroughTheLoadingScreenAndTheIntro) {
    const RunResult r = zorvik(
        "expect active loadingPanel\nuntil active aroundCamera timeout 1\n"
        "until inactive loadingPanel timeout 6\nprint state\n"
        "until status gamePlay timeout 16\nprint state\n",
        "--scene ClassicRaceMode");
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0]["state"]["gameStatus"], "gamePause");
    // The minimap's own camera draws throughout; the view is the intro's, then the race's.
    auto sees = [](const nlohmann::json& cameras, const char* name) {
        return std::find(cameras.begin(), cameras.end(), name) != cameras.end();
    };
    const auto& intro = r.lines[0]["state"]["cameras"];
    const auto& race = r.lines[1]["state"]["cameras"];
    EXPECT_TRUE(sees(intro, "aroundCamera") && !sees(intro, "RaceCamera")) << intro;
    EXPECT_TRUE(sees(race, "RaceCamera") && !sees(race, "aroundCamera")) << race;
    const double introAndCountdown =
        r.lines[1]["state"]["time"].get<double>() - r.lines[0]["state"]["time"].get<double>();
    EXPECT_NEAR(introAndCountdown, 10.7 + 4.1, 0.2);
}

TEST_F(E2eTest, AFullFieldRidesThreeLapsToTheEndAndTheOrderChangesOnTheWay) {
    // The player stays on the grid, so the race runs on until every opponent has finished.
    const RunResult r = zorvik(
        "until status gamePlay timeout 30\nwait 20\nprint state\nwait 60\nprint state\n"
        "wait 160\nprint state\n",
        "--scene ClassicRaceMode --laps 3 --seed 8");
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.lines.size(), 3u);
    auto names = [](const nlohmann::json& line) {
        std::vector<std::string> out;
        for (const auto& rider : line["state"]["race"]["order"]) out.push_back(rider["name"]);
        return out;
    };
    EXPECT_NE(names(r.lines[0]), names(r.lines[1]));  // places changed hands
    const auto& end = r.lines[2]["state"]["race"];
    EXPECT_EQ(end["order"].size(), 9u);  // this seed races the full field
    for (const auto& rider : end["order"]) {
        if (rider["tag"] == "Enemy") {
            EXPECT_GE(rider["lap"].get<int>(), 3) << rider["name"];  // nobody stuck
        }
    }
    EXPECT_FALSE(end.contains("result"));  // the clock still runs: a 3-lap race has 7:30
}

// Pausing holds the race only once the panel's opening has played; resuming lets it go at
// once. Losing focus pauses a race in play at once and coming back leaves it paused. A
// restart is the same race again; home is the menu at full speed.
TEST_F(E2eTest, PauseResumeFocusRestartAndHomeFromARace) {
    const RunResult r = zorvik(
        "until status gamePlay timeout 30\n"
        "press CallPause\nexpect status gamePlay\nprint state\n"  // the opening plays
        "wait 1\nexpect status gamePause\nprint state\n"
        "press CallGamePlayResume\nexpect status gamePlay\nprint state\n"
        "wait 1\nexpect inactive pausePanel\n"
        "focus lost\nexpect status gamePause\nexpect active midPanel\nprint state\n"
        "focus gained\nwait 2\nexpect status gamePause\nexpect active midPanel\n"
        "press Restart\nuntil inactive pausePanel timeout 5\nuntil inactive loadingPanel timeout 10\n"
        "expect status gamePause\nexpect text timerCountText == \"5:00\"\nprint state\n"
        "until status gamePlay timeout 30\nkey press Escape\nwait 1\nexpect status gamePause\n"
        "press GotoHome\nuntil scene Orvel_MainMenu timeout 10\nprint state\n",
        "--scene ClassicRaceMode --laps 2");
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.lines.size(), 6u);
    const std::vector<std::pair<const char*, double>> seen{
        {"gamePlay", 1}, {"gamePause", 0}, {"gamePlay", 1}, {"gamePause", 0}, {"gamePause", 1}};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.lines[i]["state"]["gameStatus"], seen[i].first);
        EXPECT_EQ(r.lines[i]["state"]["timeScale"], seen[i].second);
    }
    const auto& again = r.lines[4]["state"]["race"];  // the reloaded track: the same race parameters
    EXPECT_EQ(again["targetLaps"], 2);
    EXPECT_EQ(again["clock"], 300);
    EXPECT_EQ(r.lines[5]["state"]["timeScale"], 1);
    EXPECT_EQ(r.lines[5]["state"]["prefs"]["Game_Play_Count"], 0);  // a race left unfinished is not counted
}

// A new player's way through the real menu to a race and back: the name typed in the name
// entry, a quick classic race started from its description, and on the way home the cash
// counter counts up to what the race paid.
TEST_F(E2eTest, FromANewProfileThroughTheMenuToARaceAndBackTheCashCountsUp) {
    std::ifstream in(ZORVIK_SOURCE_DIR "/tests/e2e/menu_to_race.txt");
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const RunResult r = zorvik(script, "--seed 3");
    ASSERT_EQ(r.exitCode, 0) << (r.lines.empty() ? nlohmann::json() : r.lines.back());
    ASSERT_EQ(r.lines.size(), 4u);
    const std::string target = r.lines[0]["value"];
    EXPECT_EQ(target.rfind("Acquire Ist Rank In ", 0), 0u) << target;
    const int paid = r.lines[3]["value"];
    EXPECT_GT(paid, 5000) << "the race was won";
    EXPECT_LT(std::stoi(r.lines[1]["value"].get<std::string>()), paid) << "the menu comes back counting";
    EXPECT_EQ(r.lines[2]["value"], std::to_string(paid));
}

// The committed service script, read back: the countdown ran, and after the instant service
// the end is forgotten and the host's last call cancelled the reminder it had been asked for.
TEST_F(E2eTest, AServiceBoughtFromTheMenuCountsDownAndTheInstantServiceEndsItAndItsReminder) {
    std::ifstream in(ZORVIK_SOURCE_DIR "/tests/e2e/service.txt");
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const RunResult r = zorvik(script);
    ASSERT_EQ(r.exitCode, 0) << (r.lines.empty() ? nlohmann::json() : r.lines.back());
    ASSERT_EQ(r.lines.size(), 2u);
    const std::string shown = r.lines[0]["value"];
    EXPECT_TRUE(shown == "19:57" || shown == "19:56") << shown;
    const auto& state = r.lines[1]["state"];
    EXPECT_FALSE(state["prefs"].contains("Service_Time"));
    const auto& host = state["host"];
    ASSERT_GE(host.size(), 3u);
    EXPECT_EQ(host[host.size() - 3]["name"], "cancleNotification");
    EXPECT_EQ(host[host.size() - 2]["name"], "setupNotification");
    EXPECT_EQ(host[host.size() - 2]["args"][2], "1200");
    EXPECT_EQ(host.back()["name"], "cancleNotification");
    EXPECT_EQ(host.back()["args"][2], "0");
}

// The committed achievements script, read back: the won race completed the classic five-wins
// achievement and the leaderboard holds the race's high score.
TEST_F(E2eTest, AClassicWinFromTheMenuReachesTheAchievementsAndTheLeaderboard) {
    std::ifstream in(ZORVIK_SOURCE_DIR "/tests/e2e/achievements_race.txt");
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const RunResult r = zorvik(script, "--seed 3");
    ASSERT_EQ(r.exitCode, 0) << (r.lines.empty() ? nlohmann::json() : r.lines.back());
    const auto& games = r.lines.back()["state"]["games"];
    EXPECT_TRUE(games["signedIn"]);
    EXPECT_EQ(games["achievements"]["zorvik_classic_five_wins"], 100.0);
    EXPECT_EQ(games["leaderboards"]["zorvik_high_score"], r.lines.back()["state"]["prefs"]["HighScore"]);
}

// The committed tutorial script, read back: a brand-new player is held at each step, the race's
// clock stands until its step is dismissed, and the service bought and finished for stars ends
// the tutorial for good.
TEST_F(E2eTest, ABrandNewPlayersTutorialLeadsFromTheNameToAServiceFinishedWithStars) {
    newPlayer = true;
    std::ifstream in(ZORVIK_SOURCE_DIR "/tests/e2e/tutorial.txt");
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const RunResult r = zorvik(script, "--seed 4");
    ASSERT_EQ(r.exitCode, 0) << (r.lines.empty() ? nlohmann::json() : r.lines.back());
    ASSERT_EQ(r.lines.size(), 5u);
    auto tutorial = [&](std::size_t i) { return r.lines[i]["state"]["tutorial"]; };
    EXPECT_EQ(tutorial(0), (nlohmann::json{{"pending", true}, {"count", 0}, {"step", "welcome_tuto"}}));
    EXPECT_FALSE(r.lines[0]["state"]["ads"]["bannerShowing"]);

    const auto& held = r.lines[1]["state"];
    EXPECT_EQ(held["tutorial"]["step"], "gameplay_tuto_2");
    EXPECT_EQ(held["gameStatus"], "gamePlay");
    EXPECT_EQ(held["race"]["targetSpeed"], 25.0);
    const double allowed = 150.0 * held["race"]["targetLaps"].get<int>();
    EXPECT_EQ(held["race"]["clock"].get<double>(), allowed) << "the clock stands while the step shows";
    const auto& riding = r.lines[2]["state"];
    EXPECT_TRUE(riding["tutorial"]["step"].is_null());
    EXPECT_LT(riding["race"]["clock"].get<double>(), allowed - 5);

    EXPECT_EQ(tutorial(3), (nlohmann::json{{"pending", true}, {"count", 1}, {"step", "tuto_5"}}));
    EXPECT_EQ(r.lines[3]["state"]["prefs"]["ServiceValueCycle_1"], 9);
    EXPECT_EQ(tutorial(4), (nlohmann::json{{"pending", false}, {"count", 2}, {"step", nullptr}}));
    EXPECT_EQ(r.lines[4]["state"]["prefs"]["ServiceValueCycle_1"], 10);
    EXPECT_EQ(r.lines[4]["state"]["prefs"]["TotalCash"], r.lines[3]["state"]["prefs"]["TotalCash"].get<int>() - 2000);
}

// Escape on the menu's home asks whether to quit; YES ends the program at once, cleanly, with
// what was set just before it saved.
TEST_F(E2eTest, YesOnTheMenusExitPromptEndsTheGameWithTheProfileSaved) {
    const RunResult r = zorvik(
        "until inactive Splash timeout 3\npress Privacy_ok_btn\nuntil scene Orvel_MainMenu timeout 2\n"
        "wait 1\nclick InputField\ntype Ida\nframes 2\npress SelectPlayerName\nwait 1\n"
        "pref set TotalCash int 4321\nkey press escape\n"
        "until active Exit_prompt timeout 1\nwait 1\npress Exit_Yes_btn\nwait 30\nprint state\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.lines.empty()) << "the game ended before the script did: " << r.lines.size();
    const auto prefs = Prefs::open(profile);
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->getInt("TotalCash"), 4321);
    EXPECT_EQ(prefs->getString("PlayerSetName"), "Ida");
}

// Every script committed beside this file, each a test of its own.
std::vector<std::string> committedScripts() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(ZORVIK_SOURCE_DIR "/tests/e2e"))
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class CommittedScript : public E2eTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(CommittedScript, Passes) {
    std::ifstream in(std::string(ZORVIK_SOURCE_DIR "/tests/e2e/") + GetParam() + ".txt");
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(profile);
    // A script may ask for options of its own on a first line "# args: ...".
    std::string args;
    if (script.rfind("# args:", 0) == 0) args = script.substr(7, script.find('\n') - 7);
    // ... and one playing a brand-new player says so: "# tutorial: pending".
    newPlayer = script.find("\n# tutorial: pending\n") != std::string::npos;
    EXPECT_EQ(zorvik(script, args).exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(E2e, CommittedScript, ::testing::ValuesIn(committedScripts()),
                         [](const auto& info) { return info.param; });

// The autopilot's skill from the command line and from a script: the state names the skill
// that rides, and a skill the game does not know stops the run before anything starts.
TEST_F(E2eTest, TheAutopilotRidesAtTheSkillTheCommandLineOrTheScriptAsks) {
    const std::string script =
        "until status gamePlay timeout 30\nprint state\nautopilot off\nprint state\n"
        "autopilot on average\nprint state\nautopilot on\nprint state\n";
    struct Case {
        const char* option;
        const char* first;  // the skill riding from the start
    };
    for (const Case& c : {Case{"--autopilot", "expert"}, Case{"--autopilot novice", "novice"},
                          Case{"--autopilot=average", "average"}}) {
        const RunResult r = zorvik(script, std::string("--scene ClassicRaceMode ") + c.option);
        ASSERT_EQ(r.exitCode, 0) << c.option;
        ASSERT_EQ(r.lines.size(), 4u) << c.option;
        EXPECT_EQ(r.lines[0]["state"]["race"]["autopilot"], c.first) << c.option;
        EXPECT_TRUE(r.lines[1]["state"]["race"]["autopilot"].is_null()) << c.option;
        EXPECT_EQ(r.lines[2]["state"]["race"]["autopilot"], "average") << c.option;
        EXPECT_EQ(r.lines[3]["state"]["race"]["autopilot"], "average") << "on keeps the last skill";
    }
    EXPECT_NE(zorvik("", "--scene ClassicRaceMode --autopilot bold").exitCode, 0);
}

// The committed script's race, read back: the autopilot runs into the items on its line, and
// the cash among them is paid on top of the prize.
TEST_F(E2eTest, TheAutopilotCollectsItemsOnItsLapAndTheirCashIsPaidWithThePrize) {
    std::ifstream in(ZORVIK_SOURCE_DIR "/tests/e2e/items_race.txt");
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const RunResult r = zorvik(script, "--scene ClassicRaceMode --autopilot");
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.lines.size(), 2u);
    const auto& firstTaken = r.lines[0]["state"]["race"]["player"]["items"];
    EXPECT_GE(firstTaken["collected"], 1);
    EXPECT_LT(firstTaken["onCourse"], 4) << "what was collected has left the course";
    const auto& end = r.lines[1]["state"];
    const auto& items = end["race"]["player"]["items"];
    EXPECT_EQ(items["onCourse"], 4) << "the finishing lap dealt a fresh set";
    EXPECT_EQ(items["bonus"].get<int>() % 100, 0);
    EXPECT_EQ(end["prefs"]["TotalCash"], 5000 + end["race"]["result"]["prize"].get<int>() + items["bonus"].get<int>());
}

// The committed garage script, read back: both races ride the unlocked model, every opponent
// has a colour of its own, and the second race deals them afresh.
TEST_F(E2eTest, TheGaragesBicycleRidesBothRacesAndTheOpponentsAreRepaintedForTheSecond) {
    std::ifstream in(ZORVIK_SOURCE_DIR "/tests/e2e/garage_to_race.txt");
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const RunResult r = zorvik(script, script.substr(7, script.find('\n') - 7));
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.lines.size(), 2u);
    std::vector<std::map<std::string, std::string>> colourByRider;  // an opponent's name to its colour
    for (const auto& line : r.lines) {
        const auto& race = line["state"]["race"];
        EXPECT_EQ(race["player"]["model"], 1);
        EXPECT_EQ(line["state"]["prefs"]["LegPower"], 34.0);
        std::map<std::string, std::string> colours;
        std::set<std::string> distinct;
        for (const auto& entry : race["order"])
            if (entry["tag"] == "Enemy") {
                colours[entry["name"]] = entry["colour"];
                distinct.insert(entry["colour"].get<std::string>());
            }
        ASSERT_GE(colours.size(), 4u) << race["order"];
        EXPECT_EQ(distinct.size(), colours.size()) << race["order"];
        colourByRider.push_back(colours);
    }
    int repainted = 0;
    for (const auto& [name, colour] : colourByRider[0])
        if (colourByRider[1].contains(name) && colourByRider[1].at(name) != colour) ++repainted;
    EXPECT_GT(repainted, 0);
}

// --- sound, heard through the in-memory mixer (ZORVIK_AUDIO=memory)

// A script that reports the state every `step` s for `seconds` s once the track has loaded.
std::string reportEvery(float step, float seconds, const std::string& before = "") {
    std::string script = before + "until status gamePause timeout 30\n";
    for (float t = 0; t < seconds; t += step) script += "wait " + std::to_string(step) + "\nprint state\n";
    return script;
}

const nlohmann::json& audioOf(const nlohmann::json& line) { return line["state"]["audio"]; }

bool playsLoop(const nlohmann::json& line, const std::string& name) {
    const auto& loops = audioOf(line)["loops"];
    return std::find(loops.begin(), loops.end(), name) != loops.end();
}

TEST_F(E2eTest, TheCountdownCallsThreeTwoOneNowASecondApartAndTheRaceIsHeard) {
    const float step = 0.25f;
    // Then away from the window (the race pauses), back, and on again with resume.
    const std::string awayAndBack =
        "focus lost\nwait 1.5\nprint state\nfocus gained\nwait 1.5\nprint state\n"
        "press CallGamePlayResume\nwait 1.5\nprint state\n";
    const RunResult r =
        zorvik(reportEvery(step, 24) + awayAndBack, "--scene ClassicRaceMode --autopilot", "ZORVIK_AUDIO=memory");
    ASSERT_EQ(r.exitCode, 0);
    std::ifstream err(dir / "stderr.txt");
    if (std::string{std::istreambuf_iterator<char>(err), {}}.find("cannot mix into memory") != std::string::npos)
        GTEST_SKIP() << "this OpenAL cannot mix into memory";
    // The report each call first shows up in.
    const char* calls[] = {"countdown3", "countdown2", "countdown1", "countdownGo"};
    std::vector<long> heardAt;
    for (const char* call : calls)
        for (std::size_t i = 0; i < r.lines.size(); ++i) {
            const auto& shots = audioOf(r.lines[i])["oneShots"];
            if (std::find(shots.begin(), shots.end(), call) != shots.end()) {
                heardAt.push_back(static_cast<long>(i));
                break;
            }
        }
    ASSERT_EQ(heardAt.size(), 4u) << r.lines.back();
    for (std::size_t k = 1; k < 4; ++k) EXPECT_NEAR((heardAt[k] - heardAt[k - 1]) * step, 1.f, step) << calls[k];
    const auto inPlay = std::find_if(r.lines.begin(), r.lines.end(),
                                     [](const auto& l) { return l["state"]["gameStatus"] == "gamePlay"; });
    EXPECT_NEAR((inPlay - r.lines.begin() - heardAt[3]) * step, 1.1f, step) << "go, and the race starts";

    // Racing: the music, the tyres and the chain play, and the mix is well above silence.
    ASSERT_GE(r.lines.size(), 4u);
    const nlohmann::json& racing = r.lines[r.lines.size() - 4];
    EXPECT_EQ(racing["state"]["gameStatus"], "gamePlay");
    for (const char* loop : {"raceMusic", "rollingLoop", "chainLoop"}) EXPECT_TRUE(playsLoop(racing, loop)) << loop;
    EXPECT_GT(audioOf(racing)["level"].get<float>(), 0.02f);
    EXPECT_LT(audioOf(racing)["level"].get<float>(), 0.7f) << "loud, not clipping";

    // Away, and back on the pause panel: silent. Resumed: heard again.
    const auto level = [&](std::size_t fromEnd) {
        return audioOf(r.lines[r.lines.size() - fromEnd])["level"].get<float>();
    };
    EXPECT_LT(level(3), 1e-4f) << "away";
    EXPECT_LT(level(2), 1e-4f) << "back, paused";
    EXPECT_GT(level(1), 0.02f) << "resumed";
}

TEST_F(E2eTest, AfterTheRaceTheJingleSoundsAndOnlyTheMusicPlaysOn) {
    const RunResult r = zorvik("until status gameOver timeout 200\nwait 1\nprint state\n", "--scene ClassicRaceMode",
                               "ZORVIK_AUDIO=memory");
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.lines.size(), 1u);
    const auto& audio = audioOf(r.lines[0]);
    EXPECT_EQ(audio["oneShots"].back(), "lossJingle") << audio;  // the clock ran out on the grid
    EXPECT_EQ(audio["loops"], nlohmann::json::array({"raceMusic"})) << audio;
}

TEST_F(E2eTest, WithSoundOffAWholeRaceIsSilent) {
    {
        auto prefs = Prefs::open(profile);
        prefs->setInt("sound", 1);
        ASSERT_TRUE(prefs->commit());
    }
    std::string script = "until status gamePause timeout 30\n";
    for (int s = 0; s < 200; ++s) script += "wait 1\nprint state\n";
    const RunResult r = zorvik(script + "expect status gameOver\n", "--scene ClassicRaceMode", "ZORVIK_AUDIO=memory");
    ASSERT_EQ(r.exitCode, 0);
    bool over = false;
    for (const auto& line : r.lines) {
        EXPECT_EQ(audioOf(line)["level"], 0) << line["state"]["gameStatus"];
        EXPECT_TRUE(audioOf(line)["loops"].empty()) << audioOf(line);
        EXPECT_TRUE(audioOf(line)["oneShots"].empty()) << audioOf(line);
        over = over || line["state"]["gameStatus"] == "gameOver";
    }
    EXPECT_TRUE(over) << "the race ran to its result";
}

}  // namespace

namespace {

// From the first start to the menu with its name given; then the script's own lines.
std::string throughTheNoticeToTheMenu(const std::string& then) {
    return "until inactive Splash timeout 3\npress Privacy_ok_btn\nuntil scene Orvel_MainMenu timeout 2\n"
           "wait 1\nclick InputField\ntype Ada\nframes 2\npress SelectPlayerName\n"
           "until inactive playerSetNamePanel timeout 2\n" +
           then;
}

// The game asks the configuration server only after the notice, with the device's fields in
// order; the menu's video plays on network 6, and the confirm pays its 500 into "TotalCash".
// The loop runs far ahead of the clock: the script waits for the server's answers to be in.
TEST_F(E2eTest, TheMenusVideoFromTheConfiguredNetworkPays500AfterTheConfirm) {
    adtest::AdTestServer server;
    server.answer("/sdk/banner.aspx", "6#4");
    server.answer("/sdk/inter.aspx", "6~1");
    server.answer("/sdk/reward.aspx", "6#4");
    const RunResult r = zorvik(throughTheNoticeToTheMenu("until ads settled timeout 86400\n"
                                                         "until active Watch_video_btn timeout 600\n"
                                                         "pref get TotalCash\npress Watch_video_btn\n"
                                                         "until active VideoAddCongoPrompt timeout 10\n"
                                                         "until inactive HouseCard timeout 10\n"
                                                         "print text Amount_text\npress videoOkyBtn\n"
                                                         "until inactive VideoAddCongoPrompt timeout 2\n"
                                                         "pref get TotalCash\nprint state\n"),
                               "--ad-server " + server.base());
    ASSERT_EQ(r.exitCode, 0) << (r.lines.empty() ? nlohmann::json() : r.lines.back());
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(r.lines[1]["value"], "500");
    EXPECT_EQ(r.lines[2]["value"].get<int>(), r.lines[0]["value"].get<int>() + 500);
    const nlohmann::json& ads = r.lines[3]["state"]["ads"];
    EXPECT_EQ(ads["banner"], nlohmann::json({6, 4}));
    EXPECT_EQ(ads["rewarded"], nlohmann::json({6, 4}));
    EXPECT_EQ(ads["videoReward"], false);
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 4u);
    for (const auto& request : seen) {
        if (request.method != "POST") continue;
        SCOPED_TRACE(request.path);
        std::vector<std::string> names;
        for (const auto& [name, value] : request.fields) names.push_back(name);
        EXPECT_EQ(names, (std::vector<std::string>{"id", "AppId", "appver", "osver", "model", "appname", "language"}));
    }
}

// A server that never answers: the menu stays responsive, and the video asked for meanwhile
// ends in the sorry prompt once the transfer's time is up (cut to 3 s here), paying nothing.
// The notice was accepted and the name given before, so the video is asked for at once.
TEST_F(E2eTest, WithTheServerHangingTheVideoEndsInTheSorryPromptAndPaysNothing) {
    {
        auto prefs = Prefs::open(profile);
        prefs->setInt("Privacy", 1);
        prefs->setInt("PlayerNameSetted", 1);
        prefs->setString("PlayerSetName", "Ada");
        prefs->setInt("is_tutorial", 0);
        ASSERT_TRUE(prefs->commit());
    }
    adtest::AdTestServer server;
    server.behave(adtest::Behaviour::hang);
    const RunResult r = zorvik(
        "until scene Orvel_MainMenu timeout 5\nwait 1\nuntil active Watch_video_btn timeout 600\n"
        "pref get TotalCash\n"
        "press Watch_video_btn\nuntil active LoadingPrompt timeout 1\n"
        "until active SorryPrompt timeout 86400\nexpect inactive LoadingPrompt\n"
        "press SorryOk\nuntil inactive SorryPrompt timeout 1\npref get TotalCash\n",
        "--ad-server " + server.base() + " --ad-timeout 3");
    server.letGo();
    ASSERT_EQ(r.exitCode, 0) << (r.lines.empty() ? nlohmann::json() : r.lines.back());
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0]["value"], r.lines[1]["value"]);
}

const nlohmann::json* entryTagged(const nlohmann::json& line, const std::string& tag) {
    for (const auto& e : line["state"]["race"]["order"])
        if (e["tag"] == tag) return &e;
    return nullptr;
}

// Degrees a crank turned from `a` to `b`, forwards (0 to 360).
float crankTurn(const nlohmann::json& a, const nlohmann::json& b) {
    const float d = b["crank"].get<float>() - a["crank"].get<float>();
    return d < 0 ? d + 360.f : d;
}

// In a race through the real binary: every rider's crank turns on with its speed, the player's
// rider leans into the steering while the opponents' sit upright, and after a fall the player's
// ragdoll lies on the road until the retry takes it away.
TEST_F(E2eTest, RidersPedalLeanAndFallAsTheyRide) {
    std::string error;
    const auto layout = scenes::TrackLayout::load("ClassicRaceMode", error);
    ASSERT_TRUE(layout) << error;
    const RunResult r = zorvik(
        "until status gamePlay timeout 30\nkey down up\nwait 4\nprint state\nframes 3\nprint state\n"
        "key down left\nwait 0.4\nprint state\nkey up left\nkey up up\n"
        "debug fall\nuntil active replayPanel timeout 3\nwait 1\nprint state\n"
        "press RestartBike\nwait 0.5\nprint state\n",
        "--scene ClassicRaceMode");
    ASSERT_EQ(r.exitCode, 0) << (r.lines.empty() ? nlohmann::json() : r.lines.back());
    ASSERT_EQ(r.lines.size(), 5u);

    // 3 frames at 60 a second are two or three physics steps of bikeSpeed / 3 degrees.
    const auto& before = r.lines[0]["state"]["race"]["order"];
    const auto& after = r.lines[1]["state"]["race"]["order"];
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        const auto& a = before[i];
        // The order may change between the two; riders are found by name.
        const nlohmann::json* found = nullptr;
        for (const auto& e : after)
            if (e["name"] == a["name"]) found = &e;
        if (!found || a["speed"].get<float>() < 10.f) continue;
        const auto& b = *found;
        SCOPED_TRACE(a["name"].get<std::string>());
        const float turned = crankTurn(a, b);
        EXPECT_GT(turned, 0.f);
        EXPECT_LT(turned, 90.f);
        if (a["tag"] == "Player") {
            const float perStep = a["speed"].get<float>() / 3.f;
            EXPECT_GT(turned, 1.5f * perStep);
            EXPECT_LT(turned, 3.5f * perStep);
        }
    }

    const nlohmann::json& steering = r.lines[2];
    EXPECT_LT((*entryTagged(steering, "Player"))["lean"].get<float>(), -0.3f) << "leaning into the left turn";
    for (const auto& e : steering["state"]["race"]["order"])
        if (e["tag"] == "Enemy") {
            EXPECT_EQ(e["lean"].get<float>(), 0.f) << e["name"];
        }

    const nlohmann::json& fallen = *entryTagged(r.lines[3], "Player");
    ASSERT_TRUE(fallen["ragdoll"].get<bool>());
    const auto& p = fallen["ragdollAt"];
    const glm::vec3 at{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
    const float road = layout->pointAt(layout->nearestS(at)).y;
    EXPECT_GT(at.y, road) << "on the road, not through it";
    EXPECT_LT(at.y, road + 0.5f) << "lying down";

    const nlohmann::json& retried = *entryTagged(r.lines[4], "Player");
    EXPECT_FALSE(retried["ragdoll"].get<bool>());
    EXPECT_FALSE(retried.contains("ragdollAt"));
}

}  // namespace
