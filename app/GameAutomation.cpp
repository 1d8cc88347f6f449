#include "app/App.h"
#include "bike/Autopilot.h"
#include "bike/FallDetector.h"
#include "bike/SidewaysShove.h"
#include "bike/bicycle_code.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "frontend/TrackUnavailable.h"
#include "race/EliminationManager.h"
#include "race/LapCounter.h"
#include "race/RaceFlow.h"
#include "race/RaceManager.h"
#include "racemodel/RaceController.h"
#include "racemodel/RaceModes.h"
#include "shell/tarnwell_engine.h"

namespace app {

namespace {
bike::bicycle_code* playerBicycle() {
    auto* player = engine::GameObject::findWithTag("Player");
    return player ? player->getComponent<bike::bicycle_code>() : nullptr;
}

// Whether the bicycle stands (not on its side, not upside down), by its fall detector's measure.
bool upright(const bike::bicycle_code& cycle) {
    const bike::FallDetector* detector = cycle.getComponent<bike::FallDetector>();
    const float side = detector ? detector->sideAngle : bike::FallDetector::defaultSideAngle;
    return !bike::FallDetector::lyingDown(cycle.transform(), side);
}

// The player's bicycle as `print state` reports it (null without one).
nlohmann::json playerState() {
    const bike::bicycle_code* cycle = playerBicycle();
    if (!cycle) return nullptr;
    const glm::vec3 p = cycle->transform().position();
    const float speed = cycle->rbPlayer ? glm::length(cycle->rbPlayer->velocity()) : 0.f;
    return {{"position", {floatJson(p.x), floatJson(p.y), floatJson(p.z)}},
            {"upright", upright(*cycle)},
            {"crashed", cycle->crashed},
            {"speed", engine::mathf::wholeKmh(speed)}};
}

// A real shove sideways: the bicycle rolls over, and the physics and the fall detector take
// it from there.
std::string knockOverPlayer() {
    bike::bicycle_code* cycle = playerBicycle();
    if (!cycle || !cycle->rbPlayer) return "debug fall: no player bicycle in this scene";
    engine::GameObject& bicycle = cycle->gameObject();
    auto* shove = bicycle.getComponent<bike::SidewaysShove>();
    (shove ? *shove : bicycle.addComponent<bike::SidewaysShove>()).shove();
    return {};
}

// A decided race: the prize, and the classic race's headline.
nlohmann::json resultState(const race::RaceFlow& flow) {
    nlohmann::json result{{"prize", flow.wonAmount}};
    if (const auto* classic = dynamic_cast<const race::RaceManager*>(&flow)) result["headline"] = classic->winnerString;
    return result;
}

// The checkpoint race's target speed, and the player's lap averages so far.
void checkpointState(const race::LapCounter& checkpoint, nlohmann::json& race) {
    race["targetSpeed"] = floatJson(checkpoint.targetSpeed);
    nlohmann::json averages = nlohmann::json::array();
    for (const float average : checkpoint.AvgSpeedsInLaps) averages.push_back(floatJson(average));
    if (race["player"].is_object()) race["player"]["lapAverages"] = averages;
}

// The elimination race's own fields: who is out (first first) and the clock value of the next
// elimination (null when none is to come).
void eliminationState(const race::EliminationManager& elimination, nlohmann::json& race) {
    race["eliminated"] = elimination.eliminated;
    const std::optional<float> next = elimination.nextElimination();
    race["nextElimination"] = next ? floatJson(*next) : nlohmann::json(nullptr);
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
    if (const auto* flow = race::RaceFlow::current.get()) {
        race["mode"] = flow->mode().name;
        race["clock"] = floatJson(flow->startTimer);
        race["targetLaps"] = flow->target_lap;
        if (flow->scoreShown) race["result"] = resultState(*flow);
        if (const auto* checkpoint = dynamic_cast<const race::LapCounter*>(flow)) checkpointState(*checkpoint, race);
        if (const auto* elimination = dynamic_cast<const race::EliminationManager*>(flow))
            eliminationState(*elimination, race);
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

// What is heard as `print state` reports it: the last clips played once (oldest first), the
// loops playing now and the level of the last second of the mix (0 when nothing mixes).
nlohmann::json audioState() {
    auto& e = engine::Engine::current();
    nlohmann::json loops = nlohmann::json::array();
    for (const engine::Scene* scene : {&e.persistentScene(), &e.activeScene()})
        for (const auto& o : scene->objects())
            for (const auto* source : o->getComponents<engine::AudioSource>())
                if (source->loop() && source->isPlaying()) loops.push_back(source->clip().name());
    return {{"oneShots", e.audio().recentOneShots()}, {"loops", loops}, {"level", floatJson(e.audio().mixLevel())}};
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
    // A track that could not be built stands in a scene of its own; a script cannot go on there.
    a.addFailureCheck([]() -> std::optional<std::string> {
        const auto* unavailable = frontend::TrackUnavailable::shown.get();
        if (!unavailable) return std::nullopt;
        return "track " + unavailable->track + " could not be built: " + unavailable->reason;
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
    a.addCondition("player", [](const Automation::Args& args, std::string& error) {
        if (args.size() != 1 || (args[0] != "upright" && args[0] != "down" && args[0] != "crashed")) {
            error = "usage: player upright|down|crashed";
            return false;
        }
        const bike::bicycle_code* cycle = playerBicycle();
        if (!cycle) {
            error = "player: no player bicycle in this scene";
            return false;
        }
        if (args[0] == "crashed") return cycle->crashed;
        return upright(*cycle) == (args[0] == "upright");
    });
    a.addCommand("debug", [](const Automation::Args& args) -> std::string {
        if (args.size() != 1 || args[0] != "fall") return "usage: debug fall";
        return knockOverPlayer();
    });
    a.addStateField("cameras", liveCameras);
    a.addStateField("audio", audioState);
}

}  // namespace app
