#include "bike/bicycle_code.h"

#include "bike/ClickScript.h"
#include "bike/RiderStats.h"
#include "bike/controlHub.h"
#include "bike/pedalControls.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "racemodel/RaceEvents.h"
#include "shell/tarnwell_engine.h"
#include "vehicle/DriveModifiers.h"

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
    if (hub.nitro) effects.push(nitroAcceleration * engine::Time::deltaTime());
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
    s.settings = {normalCoM, airRes, frontWheelAPD, currentLegsPower, frontBrakePower, crashed, &wheelbarRestrictCurve};
    s.command = {hub.Vertical,      hub.Horizontal,        hub.tap_factor,         hub.rearBrakeOn,
                 stuntInProgress(), hub.VerticalMassShift, hub.HorizontalMassShift};
    s.modifiers = effects;
    s.dt = dt;
    const vehicle::ChassisReadings r = chassis_.step(s, tmpMassShift);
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

void bicycle_code::RestartCycle() { crashed = false; }

void bicycle_code::callBooster() { engine::logLine("nitro booster Called"); }

}  // namespace bike
