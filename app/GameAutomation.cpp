#include "app/App.h"
#include "app/CloseUpCamera.h"
#include "bike/Autopilot.h"
#include "bike/FallDetector.h"
#include "bike/Item.h"
#include "bike/Power_Player.h"
#include "bike/Power_Ups.h"
#include "bike/SidewaysShove.h"
#include "bike/bicycle_code.h"
#include "bike/controlHub.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "frontend/Quality.h"
#include "frontend/TrackUnavailable.h"
#include "frontend/Tutorial_Handler.h"
#include "race/BicycleDressing.h"
#include "race/EliminationManager.h"
#include "race/FinishGap.h"
#include "race/LapCounter.h"
#include "race/RaceFlow.h"
#include "race/RaceManager.h"
#include "racemodel/RaceController.h"
#include "racemodel/RaceModes.h"
#include "shell/PlayerPrefsScript.h"
#include "shell/tarnwell_engine.h"
#include "vehicle/RiderLogic.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace app {

namespace {
constexpr float kItemAhead = 2.5f;  // m in front of the player where `debug item` puts one
constexpr double kItemReach = 100;  // m: how far from the player it may put one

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

// What the player holds from the track's items (null without a holder), and how many lie on
// the course.
nlohmann::json itemsState(const bike::Power_Player* held) {
    if (!held) return nullptr;
    const auto* track = bike::Power_Ups::instance.get();
    return {{"collected", held->collected},
            {"bonus", held->Bonus_amount},
            {"boosts", held->Boost_count},
            {"sprint", held->is_sprint ? floatJson(std::max(held->time_sprint, 0.f)) : nlohmann::json(0)},
            {"slow", held->is_slow ? floatJson(std::max(held->time_slow, 0.f)) : nlohmann::json(0)},
            {"onCourse", track ? static_cast<int>(track->power_list.size()) : 0}};
}

// The player's bicycle as `print state` reports it (null without one).
nlohmann::json playerState() {
    const bike::bicycle_code* cycle = playerBicycle();
    if (!cycle) return nullptr;
    const glm::vec3 p = cycle->transform().position();
    const glm::vec3 f = cycle->transform().forward();
    const float speed = cycle->rbPlayer ? glm::length(cycle->rbPlayer->velocity()) : 0.f;
    const float steering = cycle->outsideControls ? cycle->outsideControls->Horizontal : 0.f;
    return {{"position", {floatJson(p.x), floatJson(p.y), floatJson(p.z)}},
            {"forward", {floatJson(f.x), floatJson(f.y), floatJson(f.z)}},
            {"steering", floatJson(steering)},
            {"upright", upright(*cycle)},
            {"crashed", cycle->crashed},
            {"speed", engine::mathf::wholeKmh(speed)},
            {"items", itemsState(cycle->getComponent<bike::Power_Player>())}};
}

// The item kinds `debug item` places, by name.
std::optional<shell::TypeItem> itemKind(const std::string& name) {
    using shell::TypeItem;
    for (const auto& [word, kind] : {std::pair{"bonus", TypeItem::Bonus}, std::pair{"sprint", TypeItem::ItemSprint},
                                     std::pair{"boost", TypeItem::ItemBoost}, std::pair{"slow", TypeItem::ItemSlow}})
        if (name == word) return kind;
    return std::nullopt;
}

// An item of `kind` on the course `ahead` metres in front of the player's bicycle and `right`
// metres to its right.
std::string placeItemAhead(shell::TypeItem kind, float ahead, float right) {
    const bike::bicycle_code* cycle = playerBicycle();
    if (!cycle) return "debug item: no player bicycle in this scene";
    bike::Power_Ups* track = bike::Power_Ups::instance.get();
    if (!track) return "debug item: this scene deals no items";
    for (const auto& power : track->Powers) {
        const auto* item = power ? power->getComponent<bike::Item>() : nullptr;
        if (!item || item->typeItem != kind) continue;
        const engine::Transform& t = cycle->transform();
        glm::vec3 forward = t.forward();
        forward.y = 0.f;
        forward = glm::length(forward) > 1e-3f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
        const glm::vec3 side{forward.z, 0.f, -forward.x};  // +x of a bicycle facing +z
        const glm::vec3 at =
            t.position() + forward * ahead + side * right + glm::vec3(0.f, bike::Power_Ups::itemLift, 0.f);
        track->power_list.emplace_back(&engine::instantiate(*power, at, t.rotation()));
        return {};
    }
    return "debug item: this track has no such item";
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

// A close look at the object named NAME (a bicycle of the race order, "maleRag(Clone)", ...)
// or else the first tagged NAME ("Player"), following its rigid body (or the first one under
// it), from `offset` (right, up, forward of it in m), drawn over the game's cameras; "off" removes it.
std::string closeUpCamera(const std::string& name, std::optional<glm::vec3> offset) {
    engine::GameObject* existing = engine::GameObject::find("debugCamera");
    if (name == "off") {
        if (existing) engine::destroy(*existing);
        return {};
    }
    engine::GameObject* target = engine::GameObject::find(name);
    if (!target) target = engine::GameObject::findWithTag(name);
    if (!target) return "debug camera: no object named or tagged " + name;
    engine::GameObject& holder = existing ? *existing : engine::GameObject::create("debugCamera");
    if (!existing) {
        auto& camera = holder.addComponent<engine::Camera>();
        camera.depth = 100.f;
        camera.nearClipPlane = 0.05f;
        camera.fieldOfView = 45.f;
        holder.addComponent<CloseUpCamera>();
    }
    auto* follow = holder.getComponent<CloseUpCamera>();
    // A ragdoll's top stays where it was thrown: the camera follows its first body (the pelvis).
    auto* body = target->getComponentInChildren<engine::Rigidbody>();
    follow->target = body ? body->transform() : target->transform();
    if (offset) follow->offset = *offset;
    follow->lateUpdate();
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

// A rider's animation as `print state` reports it, added to its entry of the race order: the
// lean and pedalling blend, the low-speed layer's weight, the right foot's IK weight, whether
// its ragdoll is out (and where its pelvis lies) and the crank's angle in degrees.
void riderState(const engine::GameObject& bicycle, nlohmann::json& entry) {
    const auto* rider = bicycle.getComponentInChildren<vehicle::RiderLogic>(true);
    if (!rider) return;
    const engine::Animator* animator = rider->myAnimator.get();
    entry["lean"] = floatJson(rider->bikerLeanAngle);
    entry["moveAlong"] = floatJson(rider->bikerMoveAlong);
    entry["lowSpeedLayer"] = floatJson(animator ? animator->getLayerWeight(vehicle::RiderLogic::kLowSpeedLayer) : 0.f);
    entry["rightFootIk"] = floatJson(rider->IK_rightLegWeight);
    entry["ragdoll"] = rider->ragdollLaunched;
    if (const engine::GameObject* rag = rider->ragdoll())
        if (const auto* pelvis = rag->getComponentInChildren<engine::Rigidbody>()) {
            const glm::vec3 p = pelvis->transform().position();
            entry["ragdollAt"] = {floatJson(p.x), floatJson(p.y), floatJson(p.z)};
        }
    if (const engine::Transform* crank = bicycle.transform().find("bicycle_fullSusp_body/crank")) {
        const glm::quat q = crank->localRotation();
        entry["crank"] = floatJson(engine::mathf::repeat(glm::degrees(2.f * std::atan2(q.x, q.w)), 360.f));
    }
}

// The bicycles' looks: the player's model, and each rider's bicycle colour as "#rrggbb".
void dressingState(const race::RaceFlow& flow, nlohmann::json& race) {
    if (race["player"].is_object()) race["player"]["model"] = flow.pointerCycle;
    const auto* order = racemodel::RaceController::raceController.get();
    std::size_t i = 0;
    for (const auto& car : order->newwCarlist) {
        if (!car) continue;
        const auto colour = race::BicycleDressing::colourOf(car->gameObject());
        if (colour) {
            const glm::ivec3 c = glm::ivec3(glm::round(glm::clamp(glm::vec3(colour->color), 0.f, 1.f) * 255.f));
            race["order"][i]["colour"] = fmt::format("#{:02x}{:02x}{:02x}", c.r, c.g, c.b);
        }
        ++i;
    }
}

// The race as `print state` reports it: the order (leader first), the player's place, the
// clock and, once decided, the result.
nlohmann::json raceState() {
    const auto* order = racemodel::RaceController::raceController.get();
    if (!order) return nullptr;
    nlohmann::json riders = nlohmann::json::array();
    for (const auto& car : order->newwCarlist) {
        if (!car) continue;
        nlohmann::json entry{{"name", car->gameObject().name()},
                             {"tag", car->gameObject().tag()},
                             {"lap", car->currentLap},
                             {"speed", car->currentSpeed},
                             {"distance", floatJson(car->distance)}};
        riderState(car->gameObject(), entry);
        riders.push_back(std::move(entry));
    }
    nlohmann::json race{{"order", riders}, {"playerPos", racemodel::RaceController::playerCyclePos}};
    race["player"] = playerState();
    race["autopilot"] = nullptr;
    if (const auto* scenario = engine::GameObject::find("gameScenario"))
        if (const auto* pilot = scenario->getComponent<bike::Autopilot>(); pilot && pilot->enabled())
            race["autopilot"] = bike::toString(pilot->skill());
    if (const auto* flow = race::RaceFlow::current.get()) {
        race["mode"] = flow->mode().name;
        race["clock"] = floatJson(flow->startTimer);
        race["targetLaps"] = flow->target_lap;
        if (flow->scoreShown) race["result"] = resultState(*flow);
        if (const auto* gap = flow->getComponent<race::FinishGap>(); gap && gap->gap())
            race["finishGap"] = floatJson(*gap->gap());
        dressingState(*flow, race);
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
    a.addStateField("tutorial", [] {
        const auto* handler = frontend::Tutorial_Handler::instance.get();
        const std::string step = handler ? handler->stepShowing() : std::string();
        return nlohmann::json{{"pending", shell::PlayerPrefsScript::is_tutorial},
                              {"count", shell::PlayerPrefsScript::tuto_count},
                              {"step", step.empty() ? nlohmann::json() : nlohmann::json(step)}};
    });
    a.addCommand("autopilot", [](const Automation::Args& args) -> std::string {
        constexpr const char* usage = "usage: autopilot on [novice|average|expert] | autopilot off";
        const bool on = !args.empty() && args[0] == "on";
        if (args.empty() || (!on && (args[0] != "off" || args.size() != 1)) || args.size() > 2) return usage;
        const auto skill = args.size() == 2 ? bike::parseAutopilotSkill(args[1]) : bike::Autopilot::ridingSkill;
        if (!skill) return usage;
        bike::Autopilot::riding = on;
        if (on) bike::Autopilot::ridingSkill = *skill;
        if (auto* scenario = engine::GameObject::find("gameScenario"))
            if (auto* pilot = scenario->getComponent<bike::Autopilot>()) {
                if (on) pilot->setSkill(*skill);
                pilot->setEnabled(on);
            }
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
    // The race clock reads S seconds, give or take one frame: `clock 0` holds on the step on
    // which it ran out.
    a.addCondition("clock", [](const Automation::Args& args, std::string& error) {
        double wanted = 0;
        if (args.size() != 1 || !parseNumber(args[0], wanted) || wanted < 0 || wanted > 86400) {
            error = "usage: clock S (seconds left, 0-86400)";
            return false;
        }
        const auto* flow = race::RaceFlow::current.get();
        if (!flow) {
            error = "clock: no race in this scene";
            return false;
        }
        const double frame = std::max<double>(engine::Time::deltaTime(), 1e-6);
        return std::abs(static_cast<double>(flow->startTimer) - wanted) <= frame;
    });
    a.addCondition("collected", [](const Automation::Args& args, std::string& error) {
        double wanted = 0;
        if (args.size() != 1 || !parseNumber(args[0], wanted) || wanted < 0 || wanted != std::floor(wanted)) {
            error = "usage: collected N (a whole number of items)";
            return false;
        }
        const bike::bicycle_code* cycle = playerBicycle();
        const auto* held = cycle ? cycle->getComponent<bike::Power_Player>() : nullptr;
        if (!held) {
            error = "collected: no player bicycle holding items in this scene";
            return false;
        }
        return held->collected >= wanted;
    });
    a.addCommand("debug", [](const Automation::Args& args) -> std::string {
        constexpr const char* usage = "usage: debug fall | debug item bonus|sprint|boost|slow [AHEAD [RIGHT]]";
        if (args.size() == 1 && args[0] == "fall") return knockOverPlayer();
        if (!args.empty() && args[0] == "camera") {
            if (args.size() != 2 && args.size() != 5) return "usage: debug camera NAME|off [RIGHT UP FORWARD]";
            if (args.size() == 2) return closeUpCamera(args[1], std::nullopt);
            double o[3];
            for (std::size_t i = 0; i < 3; ++i)
                if (!parseNumber(args[i + 2], o[i]) || std::abs(o[i]) > kItemReach)
                    return "debug camera: RIGHT, UP and FORWARD are metres, at most 100 either way";
            return closeUpCamera(args[1], glm::vec3(o[0], o[1], o[2]));
        }
        if (args.size() < 2 || args.size() > 4 || args[0] != "item") return usage;
        const auto kind = itemKind(args[1]);
        if (!kind) return usage;
        double place[2] = {kItemAhead, 0.0};
        for (std::size_t i = 2; i < args.size(); ++i)
            if (!parseNumber(args[i], place[i - 2]) || std::abs(place[i - 2]) > kItemReach)
                return "debug item: AHEAD and RIGHT are metres, at most 100 either way";
        return placeItemAhead(*kind, static_cast<float>(place[0]), static_cast<float>(place[1]));
    });
    a.addStateField("cameras", liveCameras);
    a.addStateField("audio", audioState);
    // The preset drawn at now and the one in the profile (null before one was chosen).
    a.addStateField("quality", [] {
        const auto stored = frontend::storedQuality();
        return nlohmann::json{{"active", frontend::qualityName(frontend::activeQuality())},
                              {"renderScale", engine::Engine::current().renderScale()},
                              {"stored", stored ? nlohmann::json(frontend::qualityName(*stored)) : nlohmann::json()}};
    });
    a.addCommand("quality", [](const Automation::Args& args) -> std::string {
        const auto q = args.size() == 1 ? frontend::parseQuality(args[0]) : std::nullopt;
        if (!q) return "usage: quality low|medium|high";
        frontend::applyQuality(*q);  // for this run only: the profile keeps its own
        return {};
    });
    wirePlatformAutomation(a);
}

}  // namespace app
