#include "bike/bicycle_code.h"

#include "bike/ClickScript.h"
#include "bike/NodePath.h"
#include "bike/RiderStats.h"
#include "bike/biker_logic_mecanim.h"
#include "bike/controlHub.h"
#include "bike/pedalControls.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "racemodel/RaceEvents.h"
#include "shell/tarnwell_engine.h"
#include "vehicle/DriveModifiers.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace bike {

float bicycle_code::bikeSpeed = 0;
bool bicycle_code::isReverseOn = false;

namespace {
const bool registered = engine::registerProcessReset([] {
    bicycle_code::bikeSpeed = 0;
    bicycle_code::isReverseOn = false;
});

using shell::GameState;
using shell::tarnwell_engine;

const glm::vec3 fullRestartPoint{0.f, 1.f, -11.f};
constexpr float restartLift = 0.1f;  // m above the restart node

// A point seen from above: its height dropped.
glm::vec2 ground(const glm::vec3& p) { return {p.x, p.z}; }
// A direction laid flat, unit; zero when it points straight up or down (or is zero).
glm::vec3 level(const glm::vec3& d) {
    const glm::vec3 flat{d.x, 0.f, d.z};
    const float length = glm::length(flat);
    return length > 1e-4f ? flat / length : glm::vec3(0.f);
}
}  // namespace

void bicycle_code::awake() { rbPlayer = getComponent<engine::Rigidbody>(); }

void bicycle_code::start() {
    if (CoM) {
        const glm::vec3 marker = CoM->localPosition();
        CoM->setLocalPosition({marker.x, normalCoM, marker.z});
    }
    ctrlHub = engine::GameObject::find("gameScenario");
    if (ctrlHub) outsideControls = ctrlHub->getComponent<controlHub>();
    if (pedals) linkToStunt = pedals->getComponent<pedalControls>();
    if (coll_frontWheel) frontWheelAPD = coll_frontWheel->forceAppPointDistance();
    if (rbPlayer) vehicle::Chassis::settle(*rbPlayer, CoM.get(), normalCoM);
    frontWheelTint = rearWheelTint = WheelTint::Black;
    const shell::UserDataMovement stats = riderStats();
    booster_ = 1;
    LegsPower = currentLegsPower = stats.userSpeed * power_factor;
    frontBrakePower = stats.userBrke * brake_factor;
    readNodePath();
}

void bicycle_code::readNodePath() {
    nodes = path ? nodesBelow(*path) : std::vector<engine::Ref<engine::Transform>>{};
    dist = nodes.empty() || !nodes.front()
               ? 0.f
               : glm::distance(ground(transform().position()), ground(nodes.front()->position()));
}

void bicycle_code::fixedUpdate() {
    if (!rbPlayer || !coll_frontWheel || !coll_rearWheel || !outsideControls) return;
    const vehicle::DriveModifiers effects = gatherEffects();
    const GameState state = tarnwell_engine::gameStatus;
    if (state == GameState::gamePlay || state == GameState::gameOver) ride(effects, engine::Time::deltaTime());
}

vehicle::DriveModifiers bicycle_code::gatherEffects() {
    const controlHub& hub = *outsideControls;
    // Letting go of the nitro button ends the booster, as the button always has.
    if (nitroWasHeld_ && !ClickScript::nitroPressed) MakeCycleBoosterFree();
    nitroWasHeld_ = ClickScript::nitroPressed;
    isReverseOn = hub.reverse;

    vehicle::DriveModifiers effects;
    effects.scalePower(booster_);
    LegsPower = currentLegsPower * effects.power;
    // A fallen bicycle is not pushed along on its side.
    if (hub.nitro && !crashed) effects.push(nitroAcceleration * engine::Time::deltaTime());
    effects.reverse = isReverseOn;
    effects.cutMotor = hub.cutMotor;
    // Behind the finish the bicycle is held still every step.
    if (tarnwell_engine::gameStatus == GameState::gameOver) effects.holdWith(vehicle::Hold::Still);
    return effects;
}

void bicycle_code::ride(const vehicle::DriveModifiers& effects, float dt) {
    const controlHub& hub = *outsideControls;
    vehicle::ChassisStep s;
    s.parts = {rbPlayer.get(), coll_frontWheel.get(), coll_rearWheel.get(), CoM.get(), steeringWheel.get()};
    s.settings = {centreOfMassHeight(), airRes,  frontWheelAPD,         currentLegsPower,
                  frontBrakePower,      crashed, &wheelbarRestrictCurve};
    s.command = {hub.Vertical,      hub.Horizontal,        hub.tap_factor,         hub.rearBrakeOn,
                 stuntInProgress(), hub.VerticalMassShift, hub.HorizontalMassShift};
    s.modifiers = effects;
    s.dt = dt;
    const vehicle::ChassisReadings r = chassis_.step(s, tmpMassShift);
    // A fallen bicycle is not balanced by its rider any more: it lies where it fell.
    if (crashed) {
        const float x = CoM ? CoM->localPosition().x : 0.f;
        vehicle::Chassis::placeCentreOfMass(*rbPlayer, {x, fallenCoM, tmpMassShift});
    }
    if (!r.driven) return;
    bikeSpeed = r.bikeSpeed;
    tempMaxWheelAngle = r.tempMaxWheelAngle;
    frontWheelTint = r.frontWheelTint;
    rearWheelTint = r.rearWheelTint;
}

bool bicycle_code::stuntInProgress() const { return linkToStunt && linkToStunt->stuntIsOn; }

void bicycle_code::onCollisionEnter(const engine::Collision& collision) {
    if (tarnwell_engine::gameStatus == GameState::gameOver || !collision.gameObject) return;
    racemodel::RaceEvents::impact.raise(collision.gameObject->tag());
}

void bicycle_code::BoostCycle() {
    booster_ *= boosterFactor;
    LegsPower = currentLegsPower * booster_;
}

void bicycle_code::MakeCycleBoosterFree() {
    booster_ = 1;
    LegsPower = currentLegsPower;
}

void bicycle_code::setLegsPower(float torque) {
    booster_ = currentLegsPower > 0.f ? torque / currentLegsPower : 1.f;
    LegsPower = currentLegsPower * booster_;
}

void bicycle_code::RestartCycle() {
    engine::Transform& t = transform();
    if (outsideControls && outsideControls->fullRestartBike)
        t.setPositionAndRotation(fullRestartPoint, glm::quat(1.f, 0.f, 0.f, 0.f));
    crashed = false;
    t.setPosition(GetCLosedNodes() + glm::vec3(0.f, restartLift, 0.f));
    RotateCycle();
    comeToRest();
    // The rider goes back on the saddle (while the hub's restartBike is set).
    if (biker_logic_mecanim* rider = biker_logic_mecanim::bikerMechanim.get()) rider->RestartBikeAndRider();
}

glm::vec3 bicycle_code::GetCLosedNodes() {
    if (!nodes.empty()) {
        closestEnemy = nodes.front();
        // Where the course crosses itself, a node of the other level can be the nearest seen from
        // above: the nodes of the bicycle's own level are searched first.
        if (engine::Transform* onLevel = nearestNode(true)) closestEnemy = onLevel;
        else if (engine::Transform* any = nearestNode(false)) closestEnemy = any;
    }
    return closestEnemy ? closestEnemy->position() : transform().position();
}

engine::Transform* bicycle_code::nearestNode(bool ownLevelOnly) const {
    const glm::vec3 p = transform().position();
    engine::Transform* found = nullptr;
    float nearest = dist;  // a candidate is closer than the search radius ...
    for (const auto& node : nodes) {
        if (!node) continue;
        if (ownLevelOnly && std::abs(node->position().y - p.y) > kOtherLevel) continue;
        const float d = glm::distance(ground(node->position()), ground(p));
        if (d < nearest) {  // ... and only a strictly nearer one replaces it: the earlier wins a tie
            nearest = d;
            found = node.get();
        }
    }
    return found;
}

void bicycle_code::RotateCycle() {
    glm::vec3 heading = restartHeading();
    if (heading == glm::vec3(0.f)) heading = level(transform().forward());
    if (heading == glm::vec3(0.f)) heading = {0.f, 0.f, 1.f};
    transform().setRotation(glm::quatLookAtLH(heading, glm::vec3(0.f, 1.f, 0.f)));
}

glm::vec3 bicycle_code::restartHeading() const {
    const engine::Transform* node = closestEnemy.get();
    if (!node) return glm::vec3(0.f);
    // Along the path: towards the next node (from the one before, at the last); a path of one
    // node gives the node's own heading.
    const auto at = std::find(nodes.begin(), nodes.end(), node);
    glm::vec3 along(0.f);
    if (at != nodes.end() && at + 1 != nodes.end() && *(at + 1))
        along = level((*(at + 1))->position() - node->position());
    else if (at != nodes.end() && at != nodes.begin() && *(at - 1))
        along = level(node->position() - (*(at - 1))->position());
    return along != glm::vec3(0.f) ? along : level(node->forward());
}

void bicycle_code::comeToRest() {
    if (rbPlayer) {
        rbPlayer->setVelocity(glm::vec3(0.f));
        rbPlayer->setAngularVelocity(glm::vec3(0.f));
        vehicle::Chassis::placeCentreOfMass(*rbPlayer, {0.f, normalCoM, 0.f});
    }
    for (engine::WheelCollider* wheel : {coll_frontWheel.get(), coll_rearWheel.get()}) {
        if (!wheel) continue;
        wheel->setMotorTorque(0.f);
        wheel->setBrakeTorque(0.f);
        wheel->setSteerAngle(0.f);
        wheel->stopSpin();
    }
    // The rider sits straight again: no weight shift left on the marker.
    tmpMassShift = 0;
    if (CoM) CoM->setLocalPosition({0.f, normalCoM, 0.f});
    bikeSpeed = 0;
}

void bicycle_code::callBooster() { engine::logLine("nitro booster Called"); }

}  // namespace bike
