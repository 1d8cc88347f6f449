#include "opponents/EnemyMover.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Prefs.h"
#include "opponents/CarEngine.h"
#include "opponents/EnemyControlHub.h"
#include "opponents/EnemyPedalControls.h"
#include "shell/tarnwell_engine.h"

#include <algorithm>
#include <cmath>

namespace opponents {

namespace {

bool within(float v, float lo, float hi) { return v >= lo && v <= hi; }

bool isRiderOrBarrier(const std::string& tag) { return tag == "Player" || tag == "Barrier"; }

// m beyond the sensors' length that the colliders kept round them reach: a few steps' riding.
constexpr float kSensorsNearSlack = 2.f;

}  // namespace

void EnemyMover::awake() {
    ctrlHub = &gameObject();
    outsideEnemyControls = getComponent<EnemyControlHub>();
    rbCycle = getComponent<engine::Rigidbody>();
    throttle_ = getComponent<CarEngine>();
    // The crash test reads this pose, never a fresh one: an opponent placed upright never falls.
    localAnglesEuler = transform().localEulerAngles();
}

void EnemyMover::start() {
    maxSteerAngle = 45;
    nodes.clear();
    if (path) collectNodes(*path);

    if (coll_rearWheel) rearwheel = coll_rearWheel->suspensionSpring();
    if (coll_frontWheel) {
        frontwheel = coll_frontWheel->suspensionSpring();
        frontWheelAPD = coll_frontWheel->forceAppPointDistance();
    }
    rearPend = static_cast<bool>(rearPendulumn);

    outsideControls = outsideEnemyControls;
    if (pedals) linkToStunt = pedals->getComponent<EnemyPedalControls>();

    if (rbCycle) vehicle::Chassis::settle(*rbCycle, CoM.get(), normalCoM);
    frontWheelTint = rearWheelTint = WheelTint::Black;

    setStrengthFromLevel();

    frontBrakePower *= 30;
    normalFrontSuspSpring = static_cast<std::int32_t>(frontwheel.spring);
    normalRearSuspSpring = static_cast<std::int32_t>(rearwheel.spring);
    if (coll_frontWheel && coll_rearWheel)
        baseDistance = coll_frontWheel->transform().localPosition().z - coll_rearWheel->transform().localPosition().z;
}

void EnemyMover::collectNodes(const engine::Transform& t) {
    for (engine::Transform* child : t.children()) {
        nodes.emplace_back(child);
        collectNodes(*child);
    }
}

void EnemyMover::setStrengthFromLevel() {
    // Opponents grow stronger over the player's first levels, up to a cap.
    const float s = std::min(2.f * static_cast<float>(engine::prefs().getInt("Level")) + 30.f, Max_LegsPower);
    LegsPower = s * power_factor;
    // A new player's first three finished races: opponents may pedal flat out (and sprint).
    if (engine::prefs().getInt("Game_Play_Count") < 3 && throttle_) throttle_->maxMotorTorque = 4;
}

void EnemyMover::fixedUpdate() {
    const vehicle::DriveModifiers effects = gatherEffects();
    EnemyControlHub* hub = outsideEnemyControls.get();
    if (!rbCycle || !coll_frontWheel || !coll_rearWheel) return;
    if (effects.hold != vehicle::Hold::None) {
        // Held in every game state; it neither senses nor steers any more.
        chassis_.step({parts(), {}, {}, effects, engine::Time::deltaTime()}, tmpMassShift);
        return;
    }
    if (shell::tarnwell_engine::gameStatus != shell::GameState::gamePlay || !hub) return;
    const float dt = engine::Time::deltaTime();
    const bool stunt = linkToStunt && linkToStunt->stuntIsOn;

    if (hasFallen()) fallenFor += dt;
    else fallenFor = 0;
    if (fallenFor >= fallenSeconds) {
        putBack(nearestNode());
        return;
    }
    if (backingOff > 0) {
        backOffStep(*hub, effects, dt);
        return;
    }

    const bool sawSomething = sensorPass(dt);
    if (!avoiding) steerTowardsRoute();
    advanceRoute();
    if (throttle_) throttle_->afterSensing(sawSomething);
    ride(*hub, effects, stunt, dt);
    watchStanding(dt);
    crashTest(stunt);
}

vehicle::DriveModifiers EnemyMover::gatherEffects() const {
    vehicle::DriveModifiers effects;
    // A finished opponent stops for good.
    if (is_stop) effects.holdWith(vehicle::Hold::Brakes);
    return effects;
}

vehicle::ChassisParts EnemyMover::parts() const {
    return {rbCycle.get(), coll_frontWheel.get(), coll_rearWheel.get(), CoM.get(), steeringWheel.get()};
}

void EnemyMover::ride(const EnemyControlHub& hub, const vehicle::DriveModifiers& effects, bool stunt, float dt) {
    // Opponents do not shift their weight.
    ride({hub.EnemyVertical, targetSteerAngle, hub.tap_factor, hub.EnemyrearBrakeOn, stunt, 0.f, 0.f}, effects, dt);
}

void EnemyMover::ride(const vehicle::DriveCommand& command, const vehicle::DriveModifiers& effects, float dt) {
    vehicle::ChassisStep s;
    s.parts = parts();
    s.settings = {normalCoM, airRes, frontWheelAPD, LegsPower, frontBrakePower, crashed, &wheelbarRestrictCurve};
    s.command = command;
    s.modifiers = effects;
    s.dt = dt;
    const vehicle::ChassisReadings r = chassis_.step(s, tmpMassShift);
    bikeSpeed = r.bikeSpeed;
    tempMaxWheelAngle = r.tempMaxWheelAngle;
    frontWheelTint = r.frontWheelTint;
    rearWheelTint = r.rearWheelTint;
}

void EnemyMover::crashTest(bool stunt) {
    const bool rolledOver = within(localAnglesEuler.z, crashAngle01, crashAngle02);
    const bool pitchedOver = within(localAnglesEuler.x, crashAngle03, crashAngle04);
    if (stunt || !(rolledOver || pitchedOver)) return;
    rbCycle->setDrag(0.1f);
    rbCycle->setAngularDrag(0.01f);
    crashed = true;
    if (CoM) vehicle::Chassis::placeCentreOfMass(*rbCycle, CoM->localPosition());
    coll_rearWheel->setMotorTorque(0);  // a crashed bicycle's rear wheel gets no torque
}

// ---------------------------------------------------------------------------------------
// Sensors.

bool EnemyMover::castSensor(const glm::vec3& from, const glm::vec3& dir, engine::RaycastHit& hit) {
    ++sensorRaysCast;
    engine::Scene* scene = gameObject().scene();
    sensorsNear_.reach = sensorsLength + kSensorsNearSlack;  // every ray of a pass fits in one box
    return scene && scene->physics().raycastNear(from, dir, sensorsLength, engine::Physics::allLayers, hit,
                                                 sensorsNear_, rbCycle.get());
}

bool EnemyMover::sensorPass(float dt) {
    avoiding = false;
    sensorRaysCast = 0;
    if (!steeringWheel) return false;
    const engine::Transform& bar = *steeringWheel;
    const glm::quat turned = bar.rotation();  // once: the three axes come from the same rotation
    const glm::vec3 F = turned * glm::vec3(0, 0, 1), U = turned * glm::vec3(0, 1, 0), R = turned * glm::vec3(1, 0, 0);
    const glm::vec3 base = bar.position() - F * frontSensorPosition.z - U * frontSensorPosition.y;
    const glm::vec3 rightPoint = base + R * frontsideSensorPosition;
    const glm::vec3 leftPoint = rightPoint - R * frontsideSensorPosition * 2.f;
    const glm::vec3 turnedRight = glm::angleAxis(glm::radians(frontSensorAngle), U) * F;
    const glm::vec3 turnedLeft = glm::angleAxis(glm::radians(-frontSensorAngle), U) * F;

    engine::RaycastHit hit;
    float avoidMultiplier = 0;
    // The pass stops at the first ray that hits anything; only what it hit decides.
    if (castSensor(rightPoint, F, hit)) {
        const std::string& tag = hit.collider->gameObject().tag();
        if (isRiderOrBarrier(tag) || tag == "Enemy") {
            avoidMultiplier = -1;
            avoiding = true;
        }
    } else if (castSensor(rightPoint, turnedRight, hit)) {
        const std::string& tag = hit.collider->gameObject().tag();
        if (isRiderOrBarrier(tag)) {
            avoidMultiplier = -0.5f;
            avoiding = true;
        } else if (tag == "Enemy") {
            avoidMultiplier = -1;
            avoiding = true;
        }
    } else if (castSensor(leftPoint, F, hit)) {
        const std::string& tag = hit.collider->gameObject().tag();
        if (isRiderOrBarrier(tag) || tag == "Enemy") {
            avoidMultiplier = 1;
            avoiding = true;
        }
    } else if (castSensor(leftPoint, turnedLeft, hit)) {
        const std::string& tag = hit.collider->gameObject().tag();
        if (isRiderOrBarrier(tag)) {
            avoidMultiplier = 0.5f;
            avoiding = true;
        } else if (tag == "Enemy") {
            avoidMultiplier = 1;
            avoiding = true;
        }
    } else if (castSensor(leftPoint + R * frontsideSensorPosition, F, hit)) {
        // Straight ahead only obstacles count, not riders; steer off the side the surface faces.
        if (isRiderOrBarrier(hit.collider->gameObject().tag())) {
            avoiding = true;
            avoidMultiplier = hit.normal.x < 0 ? -0.5f : 0.5f;
        }
    } else {
        return false;
    }
    after_sensor(avoidMultiplier, hit, dt);
    return true;
}

void EnemyMover::after_sensor(float avoidMultiplier, const engine::RaycastHit& hit, float dt) {
    // (The throttle driver brakes, or lets go of the brake, from what the rays saw.)
    if (!avoiding) return;
    // Keep turning away while the obstacle is seen, but no further than the handlebar's full
    // lock: a long block would otherwise wind the target round and round.
    targetSteerAngle = std::clamp(targetSteerAngle + avoidMultiplier * 100.f * dt, -maxSteerAngle, maxSteerAngle);
    const std::string& tag = hit.collider->gameObject().tag();
    // (The player counts too: nothing is switched off any more, so a rider stopped in the way
    // is ridden round like anything else.)
    if (tag == "Barrier" || tag == "Enemy" || tag == "Player") stuckRule(*hit.collider, hit.point, dt);
}

void EnemyMover::stuckRule(engine::Collider& c, const glm::vec3& where, float dt) {
    // Separate short encounters add up: the count is never reset when contact ends.
    Avoid_count += dt;
    if (Avoid_count < stuckSeconds || backingOff > 0) return;
    col = &c;
    backOff(where);
}

void EnemyMover::onCollisionStay(const engine::Collision& c) {
    if (!c.collider || !c.gameObject || !c.gameObject->compareTag("Barrier")) return;
    const glm::vec3 where = c.contactCount > 0 ? c.contacts[0].point : c.gameObject->transform().position();
    stuckRule(*c.collider, where, engine::Time::fixedDeltaTime());
}

// ---------------------------------------------------------------------------------------
// Getting unstuck and back up.

void EnemyMover::backOff(const glm::vec3& where) {
    // Backing off again and again at the same route point does not free it (jammed against a
    // wall, leant on something): then it is put back on its route like a fallen rider.
    if (currentNode != backOffNode) backOffNode = currentNode, backOffsHere = 0;
    if (++backOffsHere > backOffsBeforePutBack) {
        putBack(nearestNode());
        return;
    }
    // Going backwards, a wheel turned towards the obstacle swings the nose away from it.
    const float side = transform().inverseTransformPoint(where).x;
    backOffSteer = side >= 0 ? maxSteerAngle * 0.7f : -maxSteerAngle * 0.7f;
    backingOff = backOffSeconds;
    Avoid_count = 0;
    standingFor = 0;
    ++backOffs;
}

void EnemyMover::watchStanding(float dt) {
    if (bikeSpeed >= standingSpeed) {
        standingFor = 0;
        return;
    }
    if (avoiding) return;  // what the rays see counts in Avoid_count
    standingFor += dt;
    if (standingFor < stuckSeconds || nodes.empty()) return;
    // Held by something the rays do not name (a wall, a rider beside it): back away from the
    // side its route is not on.
    const engine::Transform* node = nodes[static_cast<std::size_t>(currentNode) % nodes.size()].get();
    const glm::vec3 here = transform().position();
    col = nullptr;
    backOff(node ? 2.f * here - node->position() : here - transform().right());
}

void EnemyMover::backOffStep(const EnemyControlHub& hub, const vehicle::DriveModifiers& effects, float dt) {
    backingOff -= dt;
    avoiding = false;
    targetSteerAngle = backOffSteer;
    // The chassis lets a bicycle roll free below zero throttle: the backwards pedalling is ours.
    ride({0.f, targetSteerAngle, hub.tap_factor, false, false, 0.f, 0.f}, effects, dt);
    if (!crashed) coll_rearWheel->setMotorTorque(LegsPower * backOffThrottle);
    if (backingOff <= 0) targetSteerAngle = 0;
}

bool EnemyMover::hasFallen() const {
    if ((transform().rotation() * glm::vec3(0, 1, 0)).y < 0.5f) return true;  // leant over beyond 60 degrees
    if (nodes.empty()) return false;
    const engine::Transform* current = nodes[static_cast<std::size_t>(currentNode) % nodes.size()].get();
    const glm::vec3 here = transform().position();
    if (current && glm::length(current->position() - here) < offRouteDistance) return false;
    const engine::Transform* nearest = nodes[nearestNode()].get();
    return !nearest || glm::length(nearest->position() - here) > offRouteDistance;
}

std::size_t EnemyMover::nearestNode() const {
    const glm::vec3 here = transform().position();
    std::size_t best = static_cast<std::size_t>(currentNode) % std::max<std::size_t>(nodes.size(), 1);
    float bestDistance = 1e30f;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i]) continue;
        const float d = glm::length(nodes[i]->position() - here);
        if (d < bestDistance) bestDistance = d, best = i;
    }
    return best;
}

bool EnemyMover::freeSpotAt(std::size_t index, glm::vec3& ground, glm::vec3& forward) const {
    engine::Scene* scene = gameObject().scene();
    const engine::Transform* node = nodes[index].get();
    const engine::Transform* following = nodes[(index + 1) % nodes.size()].get();
    if (!scene || !node || !following) return false;
    forward = following->position() - node->position();
    forward.y = 0;
    if (glm::dot(forward, forward) < 1e-6f) return false;
    forward = glm::normalize(forward);
    const glm::vec3 across = glm::cross(glm::vec3(0, 1, 0), forward);
    // Bare ground under the point and a bicycle's length and width round it: no rider there.
    for (const glm::vec3& probe : {glm::vec3(0.f), across * 0.8f, -across * 0.8f, forward * 1.2f, -forward * 1.2f}) {
        engine::RaycastHit hit;
        const glm::vec3 above = node->position() + probe + glm::vec3(0, 2.5f, 0);
        if (!scene->physics().raycast(above, glm::vec3(0, -1, 0), 8.f, engine::Physics::allLayers, hit,
                                      rbCycle.get()) ||
            hit.rigidbody)
            return false;
        if (probe == glm::vec3(0.f)) ground = hit.point;
    }
    return true;
}

void EnemyMover::putBack(std::size_t from) {
    if (nodes.empty() || !rbCycle) return;
    const std::size_t count = nodes.size();
    // The first of the next few points that is free (if none is, the next step tries again).
    for (std::size_t k = 0; k < 6; ++k) {
        const std::size_t index = (from + k) % count;
        glm::vec3 ground, forward;
        if (!freeSpotAt(index, ground, forward)) continue;
        transform().setPositionAndRotation(ground + glm::vec3(0, 0.02f, 0), engine::mathf::lookRotation(forward));
        rbCycle->setVelocity(glm::vec3(0.f));
        rbCycle->setAngularVelocity(glm::vec3(0.f));
        currentNode = static_cast<std::int32_t>((index + 1) % count);
        crashed = false;
        fallenFor = standingFor = backingOff = Avoid_count = 0;
        backOffsHere = 0;
        targetSteerAngle = 0;
        ++putBackOnRoute;
        return;
    }
}

// ---------------------------------------------------------------------------------------
// Route.

void EnemyMover::steerTowardsRoute() {
    if (nodes.empty()) return;
    const engine::Transform* node = nodes[static_cast<std::size_t>(currentNode)].get();
    if (!node) return;
    const glm::vec3 local = transform().inverseTransformPoint(node->position());
    const float distance = glm::length(local);
    if (distance < 1e-4f) return;
    // Proportional to the sine of the bearing: full lock only for a point straight aside.
    newSteer = local.x / distance * maxSteerAngle;
    targetSteerAngle = newSteer;
}

void EnemyMover::advanceRoute() {
    if (nodes.empty()) return;
    const std::size_t count = nodes.size();
    const std::size_t index = static_cast<std::size_t>(currentNode) % count;
    const engine::Transform* node = nodes[index].get();
    const engine::Transform* following = nodes[(index + 1) % count].get();
    if (!node) return;
    const glm::vec3 here = transform().position();
    const glm::vec3 at = node->position();
    bool reached = false;
    if (glm::length(here - at) < 1.f) {
        reached = true;
        ++nodesPassedClose;
    } else if (following) {
        // A point passed further than 1 m away would have the rider turn round and circle it.
        // It is left behind once it is behind the rider and the rider is past the line across
        // the route there; a rider facing the wrong way (spun round) still steers back to it.
        glm::vec3 along = following->position() - at;
        along.y = 0;
        glm::vec3 offset = here - at;
        offset.y = 0;
        const bool pastTheLine = glm::dot(along, along) > 1e-6f && glm::dot(offset, along) > 0;
        if (pastTheLine && transform().inverseTransformPoint(at).z < 0) {  // past it, and it is behind
            reached = true;
            ++nodesPassedBy;
        }
    }
    if (reached) currentNode = static_cast<std::int32_t>((index + 1) % count);
}

}  // namespace opponents
