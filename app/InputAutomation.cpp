#include "app/InputAutomation.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace app {

namespace {
// Touches land within this many pixels of the origin; tilts are at most this many g on an axis.
constexpr double kMaxPixels = 100000;
constexpr double kMaxTilt = 100;
constexpr double kMaxFingerId = 1000000;

// Reads the words from `first` on as numbers within `limit`; returns why not, empty on success.
std::string numbers(const Automation::Args& a, std::size_t first, double limit, float* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        double v = 0;
        if (auto bad = readNumber(a[first + i], -limit, limit, false, v); !bad.empty()) return bad;
        out[i] = static_cast<float>(v);
    }
    return {};
}

engine::Input& input() { return engine::Engine::current().input(); }

std::string touchCommand(const Automation::Args& a) {
    const char* usage = "usage: touch begin|move|end ID X Y";
    if (a.size() != 4) return usage;
    double id = 0;
    if (auto bad = readNumber(a[1], 0, kMaxFingerId, true, id); !bad.empty()) return "touch: ID " + bad;
    float xy[2];
    if (auto bad = numbers(a, 2, kMaxPixels, xy, 2); !bad.empty()) return "touch: " + bad;
    engine::TouchPhase phase;
    if (a[0] == "begin") phase = engine::TouchPhase::Began;
    else if (a[0] == "move") phase = engine::TouchPhase::Moved;
    else if (a[0] == "end") phase = engine::TouchPhase::Ended;
    else return usage;
    // Ids of 10 or more are ignored there, with a log line.
    input().injectTouch(static_cast<int>(id), phase, {xy[0], xy[1]});
    return {};
}

std::string keyCommand(const Automation::Args& a) {
    if (a.size() != 2 || (a[0] != "down" && a[0] != "up" && a[0] != "press")) return "usage: key down|up|press KEY";
    const engine::Key k = engine::keyFromName(a[1]);
    if (k == engine::Key::None) return "unknown key " + a[1];
    if (a[0] != "up") input().injectKey(k, true);
    // A release right behind the press waits a frame inside Input: down now, up next frame.
    if (a[0] != "down") input().injectKey(k, false);
    return {};
}

std::string tiltCommand(const Automation::Args& a) {
    if (a.size() != 3) return "usage: tilt X Y Z";
    float g[3];
    if (auto bad = numbers(a, 0, kMaxTilt, g, 3); !bad.empty()) return "tilt: " + bad;
    input().injectAcceleration({g[0], g[1], g[2]});
    return {};
}
// What the window tells the game when the player switches away and back (or the phone sends
// the game to the background and brings it back).
std::string focusCommand(const Automation::Args& a) {
    if (a.size() != 1 || (a[0] != "lost" && a[0] != "gained")) return "usage: focus lost|gained";
    engine::Engine::current().setFocused(a[0] == "gained");
    return {};
}
}  // namespace

void registerInputAutomation(Automation& automation, std::function<std::string(const std::string&)> screenshot) {
    automation.addCommand("touch", touchCommand);
    automation.addCommand("key", keyCommand);
    automation.addCommand("tilt", tiltCommand);
    automation.addCommand("focus", focusCommand);
    automation.addCommand("type", [](const Automation::Args& a) -> std::string {
        if (a.empty()) return "usage: type TEXT";
        std::string text;
        for (std::size_t i = 0; i < a.size(); ++i) text += (i ? " " : "") + a[i];
        input().injectText(text);
        return {};
    });
    automation.addCommand("screenshot", [shot = std::move(screenshot)](const Automation::Args& a) -> std::string {
        if (a.size() != 1) return "usage: screenshot FILE";
        return shot ? shot(a[0]) : "screenshot: no renderer in this run";
    });
}

}  // namespace app
