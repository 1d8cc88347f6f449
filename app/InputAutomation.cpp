#include "app/InputAutomation.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <cmath>
#include <cstdlib>

namespace app {

namespace {
bool number(const std::string& s, float& out) {
    double v = 0;
    if (!parseNumber(s, v) || std::fabs(v) > 3.4e38) return false;
    out = static_cast<float>(v);
    return true;
}

bool wholeNumber(const std::string& s, int& out) {
    double v = 0;
    if (!parseNumber(s, v) || v != std::floor(v) || std::fabs(v) > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

engine::Input& input() { return engine::Engine::current().input(); }

std::string touchCommand(const Automation::Args& a) {
    const char* usage = "usage: touch begin|move|end ID X Y";
    int id = 0;
    float x = 0, y = 0;
    if (a.size() != 4 || !wholeNumber(a[1], id) || !number(a[2], x) || !number(a[3], y)) return usage;
    engine::TouchPhase phase;
    if (a[0] == "begin") phase = engine::TouchPhase::Began;
    else if (a[0] == "move") phase = engine::TouchPhase::Moved;
    else if (a[0] == "end") phase = engine::TouchPhase::Ended;
    else return usage;
    input().injectTouch(id, phase, {x, y});  // ids of 10 or more are ignored there, with a log line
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
    float x = 0, y = 0, z = 0;
    if (a.size() != 3 || !number(a[0], x) || !number(a[1], y) || !number(a[2], z)) return "usage: tilt X Y Z";
    input().injectAcceleration({x, y, z});
    return {};
}
}  // namespace

void registerInputAutomation(Automation& automation, std::function<std::string(const std::string&)> screenshot) {
    automation.addCommand("touch", touchCommand);
    automation.addCommand("key", keyCommand);
    automation.addCommand("tilt", tiltCommand);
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
