#include "app/App.h"
#include "bike/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "race/RaceManager.h"
#include "racemodel/RaceController.h"
#include "shell/tarnwell_engine.h"

namespace app {

namespace {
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
    a.addStateField("cameras", liveCameras);
}

}  // namespace app
