#pragma once
// The player's bicycle as a physical machine. Every physics step it turns the control hub
// on "gameScenario" into wheel torques, a steer angle and a centre-of-mass position, grows
// the air resistance with speed, measures the speed into bikeSpeed and keeps the visible
// wheels turning with the wheel colliders. It drives only while the race is in play; once
// the race is over it holds the bicycle still every step.
//
// The machine itself is the chassis shared with the opponents (vehicle::Chassis): this
// component hands it the hub's commands and the player's riding values. Before each step it
// gathers the effects acting on the bicycle in one place (gatherEffects): the booster's power
// factor (BoostCycle, ended by MakeCycleBoosterFree or the nitro button's release), the
// nitro's thrust and the swipe brake's motor cut (the hub's nitro and cutMotor), the reverse
// gear (the hub's reverse, published as isReverseOn) and the hold after the race; the chassis
// applies them. The controls only ever write the hub.
//
// Pedalling is a motor torque on the rear wheel (and a token one on the front); braking is
// the rear wheel's brake; steering is the front collider's steer angle, limited by a curve
// of speed; the rider's body is imitated by moving the centre of mass. Units: N·m, degrees,
// km/h (bikeSpeed), mph (the steering curve's input), one physics step of 0.02 s.
//
// The rider's balance is that low centre of mass (normalCoM, below the tyre contacts): it
// keeps the bicycle up. Once crashed the rider has lost it, and the centre of mass sits at
// the frame's own height (fallenCoM), so a fallen bicycle lies where it fell.
//
// Restart. At start-up the bicycle reads its node path (path: a root whose descendants, in
// hierarchy order, run along the course above the road) into nodes, and takes as its search
// radius dist the horizontal distance from where it starts to the first node. RestartCycle
// puts it on the nearest node within that radius (the first node when none is that close),
// 0.1 m above it, upright and facing along the course, at rest and not crashed.
#include "engine/core/Behaviour.h"
#include "engine/core/Curve.h"
#include "vehicle/Chassis.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
class WheelCollider;
struct Collision;
}  // namespace engine

namespace bike {

class controlHub;
class pedalControls;

/// The colour a wheel's material shows: black rolling, green pedalling, red braking.
/// (What the renderer paints on the wheel mesh; kept here until wheel materials exist.)
using WheelTint = vehicle::WheelTint;

class bicycle_code : public engine::Behaviour {
public:
    engine::Ref<engine::WheelCollider> coll_frontWheel, coll_rearWheel;  // first child: the wheel mesh
    engine::Ref<engine::GameObject> meshFrontWheel, meshRearWheel;
    float tmpMassShift = 0;              // fore-aft shift of the CoM marker, local z, m
    bool crashed = false;                // no pedalling, braking or steering while true
    engine::Ref<engine::Transform> CoM;  // centre-of-mass marker, a child of the bicycle
    float normalCoM = 0;                 // resting local height of the marker, m (negative: below the contacts)
    float fallenCoM = 0.75f;             // local height of the centre of mass while crashed, m
    engine::Ref<engine::Transform> steeringWheel;  // the handlebar
    /// Most steer angle, degrees, against speed in mph: 20 standing, 1 at 100 and above.
    engine::AnimationCurve wheelbarRestrictCurve{{0.f, 20.f, 0.f, 0.f}, {100.f, 1.f, 0.f, 0.f}};
    float tempMaxWheelAngle = 0;  // the curve's value in the last step, degrees
    float frontBrakePower = 0;    // N·m; the rear brake applies half of it
    /// Pedalling torque now, N·m: currentLegsPower × the power effects (the booster), refreshed
    /// every step. Change it through the effects, not directly.
    float LegsPower = 0;
    float power_factor = 20;  // profile pedalling stat -> LegsPower
    float brake_factor = 30;  // profile brake stat -> frontBrakePower
    float airRes = 0;         // air resistance coefficient (drag = |v| / 210 × airRes)
    engine::Ref<engine::GameObject> ctrlHub;
    engine::Ref<controlHub> outsideControls;
    float frontWheelAPD = 0;                 // the front wheel's force application point distance as built, m
    engine::Ref<engine::GameObject> pedals;  // the crank, carrying pedalControls
    engine::Ref<pedalControls> linkToStunt;
    std::vector<engine::Ref<engine::Transform>> nodes;  // the restart nodes, in path order
    engine::Ref<engine::Transform> path;                // the root of the node path
    engine::Ref<engine::Transform> closestEnemy;        // the node the last search chose
    float dist = 0;  // search radius, m: horizontal distance from the start position to the first node
    WheelTint frontWheelTint = WheelTint::Black;
    WheelTint rearWheelTint = WheelTint::Black;
    engine::Ref<engine::Rigidbody> rbPlayer;
    float currentLegsPower = 0;  // un-boosted pedalling torque, the restore value of LegsPower

    /// The player's speed, km/h, a whole number; written every physics step in play.
    static float bikeSpeed;
    /// Reverse gear engaged: the hub's reverse, as the bicycle last read it.
    static bool isReverseOn;
    /// The nitro's push, m/s² per second of step time along the bicycle (5 m/s² at 50 steps a second).
    static constexpr float nitroAcceleration = 250;
    /// The booster's factor on the pedalling torque.
    static constexpr float boosterFactor = 5;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    /// LegsPower × 5 (the booster's effect; several multiply).
    void BoostCycle();
    /// LegsPower back to currentLegsPower: the booster ends. The nitro button's release does the same.
    void MakeCycleBoosterFree();
    /// Sets the pedalling torque now (N·m) as a power effect on currentLegsPower, like the
    /// booster's: a slow-down's quarter, and its restore. The nitro button's release ends it.
    void setLegsPower(float torque);
    /// Puts the bicycle back on the course at the nearest restart node, upright, at rest and
    /// not crashed (the retry after a fall). Set the hub's restartBike first, in the same frame.
    /// With the hub's fullRestartBike the search starts from the fixed start point (0, 1, -11).
    void RestartCycle();
    /// The restart node's position (world, m), remembered in closestEnemy: the nearest node
    /// closer than dist, horizontally (the earlier one on a tie); the first node when none is.
    /// Nodes on the bicycle's own level (within kOtherLevel of its height) come first, so a
    /// fall beside a crossing restarts on the road the bicycle was on. Without nodes, the
    /// bicycle's own position.
    glm::vec3 GetCLosedNodes();
    /// Height (m) beyond which a restart node counts as another level of the course.
    static constexpr float kOtherLevel = 4.f;
    /// Stands the bicycle upright facing along the course at closestEnemy: the way from it to
    /// the next node (from the node before, at the path's end; a lone node's own heading).
    void RotateCycle();
    /// Writes "nitro booster Called" to the log; nothing else.
    void callBooster();

private:
    /// The effects on this step, gathered in one place; also publishes isReverseOn and LegsPower.
    vehicle::DriveModifiers gatherEffects();
    void ride(const vehicle::DriveModifiers& effects, float dt);
    bool stuntInProgress() const;
    /// The riding height of the centre of mass: the rider's balance, or none once crashed.
    float centreOfMassHeight() const { return crashed ? fallenCoM : normalCoM; }
    void readNodePath();
    /// The nearest restart node closer than dist, horizontally; with `ownLevelOnly`, among the
    /// nodes on the bicycle's level. Null when none is that close.
    engine::Transform* nearestNode(bool ownLevelOnly) const;
    /// Still, with nothing left over from the ride: velocities, torques, wheel spin, steering,
    /// the rider's weight shift and the centre of mass.
    void comeToRest();
    /// Level heading (unit, world) for a bicycle restarted at closestEnemy; zero when there is none.
    glm::vec3 restartHeading() const;

    vehicle::Chassis chassis_{vehicle::ChassisRules::player()};
    float booster_ = 1;          // the booster's factor on the pedalling torque
    bool nitroWasHeld_ = false;  // the nitro button was down at the last step
};

}  // namespace bike
