#include "app/App.h"
#include "bike/Autopilot.h"
#include "bike/FallDetector.h"
#include "bike/bicycle_code.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "race/RaceManager.h"
#include "racemodel/RaceController.h"
#include "shell/tarnwell_engine.h"

namespace app {

namespace {
// The roll rate a `debug fall` knocks the player's bicycle over with, rad/s about its
// forward axis: enough to lay it on its side, whatever it weighs.
constexpr float kFallKnock = 25.f;

bike::bicycle_code* playerBicycle() {
    auto* player = engine::GameObject::findWithTag("Player");
    return player ? player->getComponent<bike::bicycle_code>() : nullptr;
}

// The player's bicycle as `print state` reports it (null without one).
nlohmann::json playerState() {
    const bike::bicycle_code* cycle = playerBicycle();
    if (!cycle) return nullptr;
    const engine::Transform& t = cycle->transform();
    const bike::FallDetector* detector = cycle->getComponent<bike::FallDetector>();
    const float side = detector ? detector->sideAngle : bike::FallDetector::defaultSideAngle;
    const glm::vec3 p = t.position();
    const float speed = cycle->rbPlayer ? glm::length(cycle->rbPlayer->velocity()) : 0.f;
    return {{"position", {floatJson(p.x), floatJson(p.y), floatJson(p.z)}},
            {"upright", !bike::FallDetector::lyingDown(t, side)},
            {"crashed", cycle->crashed},
            {"speed", engine::mathf::wholeKmh(speed)}};
}

// A real shove sideways: the bicycle starts rolling over, and the physics and the fall
// detector take it from there.
std::string knockOverPlayer() {
    bike::bicycle_code* cycle = playerBicycle();
    if (!cycle || !cycle->rbPlayer) return "debug fall: no player bicycle in this scene";
    cycle->rbPlayer->addRelativeTorque({0.f, 0.f, kFallKnock}, engine::ForceMode::VelocityChange);
    return {};
}

// The race as `print state` reports it: the order (leader first), the player's place, the
// clock and, once decided, the result.
nlohmann::json raceState() {
    const auto* order = racemodel::RaceController::raceController.get();
    if (!order) return nullptr;
    nlohmann::json riders = nlohmann::json::array();
    for (const auto& car : order->newwCarlist) {
        if (!car) continue;
        riders.push_back({{"name", car->gameObject().name()},
                          {"tag", car->gameObject().tag()},
                          {"lap", car->currentLap},
                          {"speed", car->currentSpeed},
                          {"distance", floatJson(car->distance)}});
    }
    nlohmann::json race{{"order", riders}, {"playerPos", racemodel::RaceController::playerCyclePos}};
    race["player"] = playerState();
    if (const auto* manager = race::RaceManager::raceManager.get()) {
        race["clock"] = floatJson(manager->startTimer);
        race["targetLaps"] = manager->target_lap;
        if (manager->scoreShown) race["result"] = {{"headline", manager->winnerString}, {"prize", manager->wonAmount}};
    }
    return race;
}
// The objects whose cameras draw this frame (the intro camera, then the race camera).
nlohmann::json liveCameras() {
    nlohmann::json names = nlohmann::json::array();
    auto& e = engine::Engine::current();
    for (const engine::Scene* scene : {&e.persistentScene(), &e.activeScene()})
        for (const auto& o : scene->objects())
            if (const auto* cam = o->getComponent<engine::Camera>(); cam && cam->enabled && o->activeInHierarchy())
                names.push_back(o->name());
    return names;
}
}  // namespace

void wireGameAutomation(Automation& a) {
    a.addCondition("status", [](const Automation::Args& args, std::string& error) {
        shell::GameState wanted;
        if (args.size() != 1 || !shell::parseGameState(args[0].c_str(), wanted)) {
            error = "usage: status gamePlay|gamePause|gameOver|defaultState";
            return false;
        }
        return shell::tarnwell_engine::gameStatus == wanted;
    });
    a.addStateField("gameStatus", [] { return shell::toString(shell::tarnwell_engine::gameStatus); });
    a.addStateField("race", raceState);
    a.addCommand("autopilot", [](const Automation::Args& args) -> std::string {
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return "usage: autopilot on|off";
        bike::Autopilot::riding = args[0] == "on";
        if (auto* scenario = engine::GameObject::find("gameScenario"))
            if (auto* pilot = scenario->getComponent<bike::Autopilot>()) pilot->setEnabled(bike::Autopilot::riding);
        return {};
    });
    a.addCommand("debug", [](const Automation::Args& args) -> std::string {
        if (args.size() != 1 || args[0] != "fall") return "usage: debug fall";
        return knockOverPlayer();
    });
    a.addStateField("cameras", liveCameras);
}

}  // namespace app
