// A whole 1-lap race in the game's window on a virtual display, ridden with real key events the
// way a desktop player rides it: Return skips the intro, Z and C in turn every 0.1 s, and the
// arrow held towards the road ahead through the corners. It takes as long as the race (over a
// minute of real time), so it runs only when asked: ZORVIK_WINDOWED_RACE=1, with Xvfb and xdotool.
#include "scenes/tracks/TrackLayout.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

bool have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null").c_str()) == 0; }

class VirtualDisplay {
public:
    explicit VirtualDisplay(const fs::path& dir) : dir_(dir) {
        const fs::path number = dir / "display";
        std::system(("Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>" + number.string() +
                     " >/dev/null 2>&1 & echo $! >" + (dir / "xvfb.pid").string())
                        .c_str());
        for (int i = 0; i < 100 && fs::file_size(number) == 0; ++i) ::usleep(100000);
        std::ifstream(number) >> display_;
    }
    ~VirtualDisplay() { std::system(("kill $(cat " + (dir_ / "xvfb.pid").string() + ") 2>/dev/null").c_str()); }
    std::string env() const { return "DISPLAY=:" + display_; }
    bool up() const { return !display_.empty(); }

private:
    fs::path dir_;
    std::string display_;
};

class Keys {
public:
    explicit Keys(std::string env) : env_(std::move(env)) {}
    void run(const std::string& args) const { std::system((env_ + " xdotool " + args + " >/dev/null 2>&1").c_str()); }
    // Holds `key` (or nothing, "") from now on.
    void hold(const std::string& key) {
        if (key == held_) return;
        if (!held_.empty()) run("keyup " + held_);
        if (!key.empty()) run("keydown " + key);
        held_ = key;
    }

private:
    std::string env_, held_;
};

TEST(WindowedRace, APlayerOnTheKeysFinishesALap) {
    if (!std::getenv("ZORVIK_WINDOWED_RACE"))
        GTEST_SKIP() << "set ZORVIK_WINDOWED_RACE=1 (a minute and more of real time)";
    if (!have("Xvfb") || !have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    const fs::path dir = fs::temp_directory_path() / ("zorvik-windowed-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Scratch {
        fs::path dir;
        ~Scratch() { fs::remove_all(dir); }
    } scratch{dir};  // outlives the display, whose pid file is in it
    std::ofstream(dir / "display");
    VirtualDisplay display(dir);
    ASSERT_TRUE(display.up());
    std::string error;
    const auto track = scenes::TrackLayout::load("ClassicRaceMode", error);
    ASSERT_TRUE(track) << error;

    std::string script = "until inactive loadingPanel timeout 60\nprint active loadingPanel\n";
    script += "until status gamePlay timeout 8\n";
    for (int i = 0; i < 2000; ++i) script += "wait 0.1\nprint state\n";
    std::ofstream(dir / "s.txt") << script;
    const fs::path pidFile = dir / "game.pid";
    const std::string cmd = "env -u SDL_VIDEODRIVER " + display.env() + " " + ZORVIK_BINARY +
                            " --profile :memory: --scene ClassicRaceMode --laps 1 --script " +
                            (dir / "s.txt").string() + " 2>" + (dir / "err.txt").string() + " & echo $! >" +
                            pidFile.string() + "; wait";
    FILE* game = ::popen(cmd.c_str(), "r");
    ASSERT_NE(game, nullptr);
    Keys keys(display.env());
    keys.run("search --sync --name Zorvik");
    keys.run("mousemove 640 400");

    std::array<char, 1 << 16> buf{};
    bool intro = true, left = true, finished = false;
    int stroke = 0;
    nlohmann::json last;
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), game)) {
        const auto line = nlohmann::json::parse(buf.data(), nullptr, false);
        if (intro) {
            keys.run("search --name Zorvik windowfocus");  // no window manager gives it the keyboard
            for (int i = 0; i < 3; ++i, ::usleep(300000)) keys.run("key Return");  // the intro is on
            intro = false;
            continue;
        }
        if (!line.contains("state")) continue;
        last = line["state"];
        const auto& race = last["race"];
        if (race.contains("result")) {
            finished = true;
            break;
        }
        const auto& p = race["player"]["position"];
        const glm::vec3 at{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
        // Aim a few metres ahead along the course: the road's centre there, to its right or left.
        const float s = track->nearestS(at);
        const scenes::TrackFrame ahead = track->frameAt(s + 6.f);
        const float aside = glm::dot(ahead.position - at, ahead.right);
        keys.hold(aside > 0.4f ? "Right" : aside < -0.4f ? "Left" : "");
        // Into a corner the rhythm slows, as a rider eases off to hold the line.
        const bool cornering = std::abs(aside) > 1.5f;
        if (!cornering || (stroke++ % 2 == 0)) {
            keys.run(std::string("key ") + (left ? "z" : "c"));
            left = !left;
        }
    }
    keys.hold("");
    pid_t pid = 0;
    std::ifstream(pidFile) >> pid;
    if (pid > 0) ::kill(pid, SIGTERM);  // the script would go on printing
    ::pclose(game);
    EXPECT_TRUE(finished) << last.dump();
    // The lap ridden to the line, not a race lost after a fall.
    int lap = -1;
    for (const auto& rider : last["race"]["order"])
        if (rider["tag"] == "Player") lap = rider["lap"].get<int>();
    EXPECT_EQ(lap, 1) << last.dump();
}

}  // namespace
