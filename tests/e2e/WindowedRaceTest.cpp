// A whole 1-lap race in the game's window on a virtual display, ridden with real key events the
// way a desktop player rides it: Return skips the intro, Z and C in turn pedal, and the arrows
// steer. The rider watches the game's `print state` (where the bicycle is, where it points, how
// far its steering is turned) and answers each line with keys: it aims a few metres ahead along
// the road and holds an arrow until the steering has turned as far as that asks, lets go to
// straighten it. It reacts to the newest line only, so a slow machine makes it a slower rider,
// not one that answers what is long past. Needs Xvfb and xdotool (scripts/setup.sh installs
// them); the race takes its real time, about a minute and a half.
#include "scenes/tracks/TrackLayout.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <poll.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

bool have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null").c_str()) == 0; }

class VirtualDisplay {
public:
    explicit VirtualDisplay(const fs::path& dir) : dir_(dir) {
        const fs::path number = dir / "display";
        std::ofstream created(number);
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

// The keyboard of the virtual display: one xdotool run per batch of key commands.
class Keys {
public:
    explicit Keys(std::string env) : env_(std::move(env)) {}
    void run(const std::string& commands) const {
        std::system((env_ + " xdotool " + commands + " >/dev/null 2>&1").c_str());
    }
    // The commands that hold `key` (or nothing, "") from now on.
    std::string hold(const std::string& key) {
        std::string commands;
        if (key == held_) return commands;
        if (!held_.empty()) commands += " keyup " + held_;
        if (!key.empty()) commands += " keydown " + key;
        held_ = key;
        return commands;
    }

private:
    std::string env_, held_;
};

// The game in its window, running a script, and the lines it prints.
class WindowedGame {
public:
    WindowedGame(const fs::path& dir, const std::string& displayEnv, const std::string& script)
        : pidFile_(dir / "game.pid"), errFile_(dir / "err.txt") {
        std::ofstream(dir / "s.txt") << script;
        const std::string cmd = "env -u SDL_VIDEODRIVER " + displayEnv + " " + ZORVIK_BINARY +
                                " --profile :memory: --scene ClassicRaceMode --laps 1 --script " +
                                (dir / "s.txt").string() + " 2>" + errFile_.string() + " & echo $! >" +
                                pidFile_.string() + "; wait";
        out_ = ::popen(cmd.c_str(), "r");
    }
    ~WindowedGame() {
        pid_t pid = 0;
        std::ifstream(pidFile_) >> pid;
        if (pid > 0) ::kill(pid, SIGTERM);  // the script would go on printing
        if (out_) ::pclose(out_);
    }
    bool started() const { return out_ != nullptr; }

    // Everything printed since the last call, as lines, once there is some: waits up to `ms`
    // milliseconds for it (-1: for as long as it takes). Empty after that time or at the end.
    std::vector<nlohmann::json> lines(int ms = -1) {
        std::vector<nlohmann::json> got;
        while (got.empty() && readSome(ms))
            for (std::size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1))
                got.push_back(nlohmann::json::parse(pending_.substr(0, end), nullptr, false));
        return got;
    }
    bool ended() const { return ended_; }
    std::string errors() const {
        std::ifstream in(errFile_);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    // Waits up to `ms` for output, then takes all there is; false if none came.
    bool readSome(int ms) {
        pollfd p{::fileno(out_), POLLIN, 0};
        if (ended_ || ::poll(&p, 1, ms) <= 0) return false;
        bool got = false;
        do {
            char buf[1 << 16];
            const ssize_t n = ::read(p.fd, buf, sizeof buf);
            if (n <= 0) {
                ended_ = true;
                break;
            }
            pending_.append(buf, static_cast<std::size_t>(n));
            got = true;
        } while (::poll(&p, 1, 0) > 0);
        return got;
    }

    fs::path pidFile_, errFile_;
    FILE* out_ = nullptr;
    bool ended_ = false;
    std::string pending_;
};

glm::vec3 vec(const nlohmann::json& a) { return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()}; }

// Degrees from `from` to `to` seen from above, positive towards the track's right.
float turnTowardsRight(glm::vec3 from, glm::vec3 to, const scenes::TrackFrame& frame) {
    const auto cross = [](glm::vec3 a, glm::vec3 b) { return a.x * b.z - a.z * b.x; };
    const float handed = cross(frame.forward, frame.right) > 0 ? 1.f : -1.f;
    return glm::degrees(std::atan2(handed * cross(from, to), from.x * to.x + from.z * to.z));
}

// A player on the keys: what it holds and whether it pedals, from one look at the state.
struct KeyRider {
    const scenes::TrackLayout& track;
    float lookAhead = 8;      // m along the road to the point it rides at
    float fullLock = 25;      // degrees off that point that ask for the arrow held all the way
    float easeOffAngle = 35;  // degrees off it where, faster than easeOffSpeed km/h, it stops pedalling
    float easeOffSpeed = 30;

    struct Move {
        std::string steer;  // "Right", "Left" or "" (neither)
        bool pedal = true;
    };

    Move answer(const nlohmann::json& player) const {
        const glm::vec3 at = vec(player["position"]), forward = vec(player["forward"]);
        const float s = track.nearestS(at);
        const scenes::TrackFrame here = track.frameAt(s);
        const glm::vec3 aim = track.frameAt(s + lookAhead).position;
        const float off = turnTowardsRight(forward, aim - at, here);
        const float wanted = std::clamp(off / fullLock, -1.f, 1.f);
        const float steering = player["steering"].get<float>();
        Move move;
        // An arrow moves the steering towards its side (from the centre when it pointed the other
        // way); with neither held it glides back to the centre.
        if (wanted > steering) move.steer = wanted > 0 ? "Right" : "";
        else move.steer = wanted < 0 ? "Left" : "";
        move.pedal = !(std::abs(off) > easeOffAngle && player["speed"].get<int>() > easeOffSpeed);
        return move;
    }
};

// Where the ride went, one line a second of the race clock, for the failure message.
class RideLog {
public:
    void note(const nlohmann::json& race, const scenes::TrackLayout& track) {
        const float clock = race["clock"].get<float>();
        if (std::abs(clock - lastClock_) < 1) return;
        lastClock_ = clock;
        const auto& player = race["player"];
        const glm::vec3 at = vec(player["position"]);
        const float s = track.nearestS(at);
        const scenes::TrackFrame f = track.frameAt(s);
        text_ << "clock " << clock << ": " << s << " m along, " << glm::dot(at - f.position, f.right)
              << " m right of the centre, " << player["speed"] << " km/h\n";
    }
    std::string text() const { return text_.str(); }

private:
    float lastClock_ = 1e9f;
    std::ostringstream text_;
};

// The game's own lines are "subsystem: what happened"; anything else came from a library.
bool gamesOwn(const std::string& line) {
    const std::size_t colon = line.find(": ");
    if (colon == 0 || colon == std::string::npos || line[0] == ' ') return false;
    return std::all_of(line.begin(), line.begin() + static_cast<long>(colon),
                       [](unsigned char c) { return c == ' ' || std::islower(c); });
}

int playerLap(const nlohmann::json& race) {
    for (const auto& rider : race["order"])
        if (rider["tag"] == "Player") return rider["lap"].get<int>();
    return -1;
}

TEST(WindowedRace, APlayerOnTheKeysFinishesALap) {
    if (!have("Xvfb") || !have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/setup.sh installs them)";
    const fs::path dir = fs::temp_directory_path() / ("zorvik-windowed-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Scratch {
        fs::path dir;
        ~Scratch() { fs::remove_all(dir); }
    } scratch{dir};  // outlives the display, whose pid file is in it
    VirtualDisplay display(dir);
    ASSERT_TRUE(display.up());
    std::string error;
    const auto track = scenes::TrackLayout::load("ClassicRaceMode", error);
    ASSERT_TRUE(track) << error;

    // The intro flies round the start for 10.7 s unless Return skips it; the countdown is 4 s.
    std::string script = "until inactive loadingPanel timeout 60\nprint active loadingPanel\n";
    script += "until inactive aroundCamera timeout 3\nuntil status gamePlay timeout 8\n";
    for (int i = 0; i < 2000; ++i) script += "wait 0.1\nprint state\n";
    WindowedGame game(dir, display.env(), script);
    ASSERT_TRUE(game.started());
    Keys keys(display.env());
    keys.run("search --sync --name Zorvik");
    keys.run("mousemove 640 400");

    auto lines = game.lines();                     // the track is loaded: the intro is on
    keys.run("search --name Zorvik windowfocus");  // no window manager gives it the keyboard
    do keys.run("key Return");
    while ((lines = game.lines(300)).empty() && !game.ended());

    const KeyRider rider{*track};
    RideLog log;
    bool leftFoot = true;
    nlohmann::json last;
    for (; !lines.empty(); lines = game.lines()) {
        const auto newest =
            std::find_if(lines.rbegin(), lines.rend(), [](const auto& l) { return l.contains("state"); });
        if (newest == lines.rend()) break;  // the script failed: play did not start in time
        last = (*newest)["state"];
        const auto& race = last["race"];
        if (race.contains("result") || race["player"]["crashed"].get<bool>()) break;
        log.note(race, *track);
        const KeyRider::Move move = rider.answer(race["player"]);
        std::string commands = keys.hold(move.steer);
        if (move.pedal) {
            commands += std::string(" key ") + (leftFoot ? "z" : "c");
            leftFoot = !leftFoot;
        }
        if (!commands.empty()) keys.run(commands);
    }
    if (const std::string release = keys.hold(""); !release.empty()) keys.run(release);
    ASSERT_TRUE(last["race"].contains("result")) << "the ride ended before the race:\n"
                                                 << log.text() << (lines.empty() ? last : lines.back()).dump() << "\n"
                                                 << game.errors();
    // The lap ridden to the line, not a race lost after a fall.
    EXPECT_EQ(playerLap(last["race"]), 1) << log.text() << last.dump();
    std::istringstream err(game.errors());
    for (std::string line; std::getline(err, line);) EXPECT_TRUE(gamesOwn(line)) << "not the game's own: " << line;
}

}  // namespace
