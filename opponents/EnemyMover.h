#pragma once
// The opponent's bicycle. Every physics step (only in gamePlay) it looks ahead with five short
// rays from the handlebar, steers either away from what a ray saw or towards the next point of
// its route, follows the route point by point, and turns the hub's drive input and brake flag
// into wheel torques. Its pedalling strength is set once at start from the player's level: this
// and the throttle cap of CarEngine are the opponents' whole difficulty rule.
//
// The step in order: the effects on the bicycle are gathered (a finished opponent's is_stop
// holds it on full brakes in every game state, and nothing else runs); the sensor pass and the
// steering towards the route; then the throttle driver (CarEngine::afterSensing) answers what
// the sensors saw, on the hub: it brakes while something is in the way and slows down in sharp
// turns. The bicycle only reads the hub. The machine itself (drag, torques, wheels, handlebar,
// centre of mass) is the chassis shared with the player's bicycle (vehicle::Chassis, with the
// opponents' rules); the crash test comes last.
//
// Units: metres, seconds (the physics step), degrees, km/h for bikeSpeed, N·m for torques.
//
// Wiring (set before the object first wakes, as a prefab would have it): the two wheel
// colliders, CoM (centre-of-mass marker, a child of the bicycle), steeringWheel (the
// handlebar; the sensor rays start from it and it turns with the front wheel), path (its
// descendants, depth first, are the route), pedals (the crank, carrying EnemyPedalControls).
// The hub, the rigid body and CarEngine are taken from the bicycle's own object.
//
// Sensor rays react to colliders tagged "Player", "Barrier" and "Enemy"; anything else they hit
// (the road, walls) ends the pass with nothing to avoid. They never see the bicycle they start
// from (all its colliders belong to its own body).
//
// Getting unstuck: every step the sensors see another rider or a barrier, or the bicycle
// touches a barrier, counts towards Avoid_count (never reset by a clear step, so short
// encounters add up); a bicycle that should be riding but has stood nearly still for
// stuckSeconds counts as stuck too, whatever holds it. A stuck opponent backs off: for
// backOffSeconds it pedals backwards with the front wheel turned towards what blocked it (so
// its nose swings away from it), then rides on along its route. Nothing is ever switched off.
// One that backs off more than backOffsBeforePutBack times on the way to the same route point
// is jammed: it is put back on its route (below).
//
// Getting back up: an opponent lying on its side or upside down, or far from its route (over
// a wall, down a bank), for fallenSeconds is put back on its route: upright and at rest on
// the route point nearest to it that no other rider stands on, facing the point after it.
#include "engine/core/Behaviour.h"
#include "engine/core/Curve.h"
#include "engine/physics/RayNeighbourhood.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/Chassis.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
struct RaycastHit;
}  // namespace engine

namespace opponents {

class CarEngine;
class EnemyControlHub;
class EnemyPedalControls;

/// What the wheel meshes show (black riding, green pedalling, red braking). Kept here until
/// the renderer tints the meshes from it.
using WheelTint = vehicle::WheelTint;

class EnemyMover : public engine::Behaviour {
public:
    engine::Ref<engine::WheelCollider> coll_frontWheel, coll_rearWheel;
    engine::Ref<engine::GameObject> meshFrontWheel, meshRearWheel;
    bool isFrontWheelInAir = true;
    bool is_stop = false;  // set by a race controller when the opponent has finished
    float tmpMassShift = 0;
    bool crashed = false;                         // permanent once set
    float crashAngle01 = 70, crashAngle02 = 290;  // roll range counting as a fall, degrees
    float crashAngle03 = 70, crashAngle04 = 290;  // pitch range counting as a fall, degrees
    engine::Ref<engine::Transform> CoM;
    float normalCoM = -0.3f;  // height of the centre of mass while riding, m (below the contacts)
    engine::Ref<engine::Transform> rearPendulumn, steeringWheel, suspensionFront_down;
    std::int32_t normalFrontSuspSpring = 0, normalRearSuspSpring = 0;
    float baseDistance = 0;  // wheelbase, m
    engine::AnimationCurve wheelbarRestrictCurve{{0, 20}, {100, 1}};
    float tempMaxWheelAngle = 0;
    float bikeSpeed = 0;  // km/h, whole number
    bool isReverseOn = false;
    float frontBrakePower = 20;  // scene value; times 30 at start, N·m; the rear brake uses half
    float LegsPower = 0;         // pedalling torque factor, N·m per unit of drive input
    float power_factor = 20;
    float Max_LegsPower = 40;
    float airRes = 36;  // drag = speed / 210 × airRes, 1/s
    engine::Ref<engine::GameObject> ctrlHub;
    engine::Ref<EnemyControlHub> outsideControls;
    float frontWheelAPD = 0;
    engine::Ref<engine::GameObject> pedals;
    engine::Ref<EnemyPedalControls> linkToStunt;
    engine::JointSpring rearwheel, frontwheel;
    bool rearPend = false;
    std::int32_t enemyLapCounter = 0;
    engine::Ref<engine::GameObject> enemyBody;  // the rider
    engine::Ref<engine::Transform> path;
    float maxSteerAngle = 45;
    std::vector<engine::Ref<engine::Transform>> nodes;
    std::int32_t currentNode = 0;
    bool avoiding = false;  // a sensor ray saw something to avoid in this step
    float targetSteerAngle = 0;
    float newSteer = 0;
    float sensorsLength = 3;
    glm::vec3 frontSensorPosition{0, 0.2f, 0.7f};  // y below, z behind the handlebar
    float frontsideSensorPosition = 0.2f;
    float frontSensorAngle = 20;
    engine::Ref<EnemyControlHub> outsideEnemyControls;
    engine::Ref<engine::Rigidbody> rbCycle;
    glm::vec3 localAnglesEuler{0};      // captured once when the component wakes
    float Avoid_count = 0;              // s of accumulated blocking
    engine::Ref<engine::Collider> col;  // what it backed off from last (null: standing still)
    float backingOff = 0;               // s of backing off still to go
    float backOffSteer = 0;             // the front wheel's angle while backing off, degrees
    float standingFor = 0;              // s nearly still while it should be riding
    float fallenFor = 0;                // s fallen or away from its route
    int backOffs = 0;                   // times it backed off
    int backOffsHere = 0;               // times it backed off on the way to backOffNode
    std::int32_t backOffNode = -1;
    int putBackOnRoute = 0;  // times it was put back on its route

    WheelTint frontWheelTint = WheelTint::Black, rearWheelTint = WheelTint::Black;
    int sensorRaysCast = 0;    // rays cast by the last sensor pass (1 to 5)
    int nodesPassedClose = 0;  // route points reached within 1 m
    int nodesPassedBy = 0;     // route points left behind further away

    static constexpr float stopBrakeTorque = vehicle::Chassis::stopBrakeTorque;
    static constexpr float stuckSeconds = 2;
    static constexpr float backOffSeconds = 1.2f;
    static constexpr float backOffThrottle = -0.6f;  // pedalling backwards
    static constexpr float standingSpeed = 3;        // km/h: below this it is standing
    static constexpr int backOffsBeforePutBack = 3;  // in a row on the way to one route point
    static constexpr float fallenSeconds = 2.5f;
    static constexpr float offRouteDistance = 10;  // m from the nearest route point

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onCollisionStay(const engine::Collision& c) override;

private:
    void collectNodes(const engine::Transform& t);
    void setStrengthFromLevel();
    /// The effects on this step, gathered in one place.
    vehicle::DriveModifiers gatherEffects() const;
    /// True when a ray hit something (whether or not it is to be avoided).
    bool sensorPass(float dt);
    bool castSensor(const glm::vec3& from, const glm::vec3& dir, engine::RaycastHit& hit);
    void after_sensor(float avoidMultiplier, const engine::RaycastHit& hit, float dt);
    void stuckRule(engine::Collider& c, const glm::vec3& where, float dt);
    /// Starts backing off, steering towards `where` (world) while going backwards.
    void backOff(const glm::vec3& where);
    void watchStanding(float dt);
    void backOffStep(const EnemyControlHub& hub, const vehicle::DriveModifiers& effects, float dt);
    bool hasFallen() const;
    std::size_t nearestNode() const;
    /// Upright and at rest on a free route point at or after `from`.
    void putBack(std::size_t from);
    /// Whether route point `index` is clear to be put on: the ground under it and the heading
    /// along the route there.
    bool freeSpotAt(std::size_t index, glm::vec3& ground, glm::vec3& forward) const;
    void steerTowardsRoute();
    void advanceRoute();
    vehicle::ChassisParts parts() const;
    void ride(const EnemyControlHub& hub, const vehicle::DriveModifiers& effects, bool stunt, float dt);
    void ride(const vehicle::DriveCommand& command, const vehicle::DriveModifiers& effects, float dt);
    void crashTest(bool stunt);

    vehicle::Chassis chassis_{vehicle::ChassisRules::opponent()};
    engine::Ref<CarEngine> throttle_;
    engine::RayNeighbourhood sensorsNear_;  // what the sensor rays keep between passes
};

}  // namespace opponents
