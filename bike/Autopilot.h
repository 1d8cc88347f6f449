#pragma once
// A built-in rider for demos, end-to-end runs and benchmarks. It plays the player's
// controls the way a person would and nothing else: while enabled it is the input source of
// the PlayerInput on "gameScenario", writing each frame's snapshot with alternating taps on
// the two halves of the screen (its pedalling rhythm) and the steering axis (and the same
// steering as tilt, for a build that steers by tilt). It never writes the control hub.
//
// Finding the course: the waypoint nodes of the scene (objects whose name contains "node"
// and whose tag is their number 1..N), read once when it starts. It aims at the node after
// the last one the player's rider record (racemodel::Car on the object tagged "Player")
// passed in sequence (cpt_waypoint), and, once within lookAhead metres of it, at the one
// after that. It stops tapping through a sharp turn when it is fast, and taps again once
// it points down the course.
//
// The nitro it works as a player does: it holds the nitro key (which works the HUD's nitro
// button), watches the button's meter and the stored boosts on it, and lets go when the nitro
// ends by itself so it can press again.
//
// Its skill sets how well it rides: the tap rhythm and how steady it is, how closely it holds
// the line through the nodes, how early it stops pedalling into a turn and how it spends the
// nitro. `expert` is the steady rider that taps every 0.1 s, aims straight at the nodes and
// burns the nitro on the straights, letting go before the bends; `average` and `novice` tap
// slower and less evenly, now and then miss a tap, and wander off the line; `average` presses
// the nitro late and lets go only once in the bend, `novice` seldom remembers it and then
// holds it wherever it is until the meter runs dry. Their unsteadiness draws from generators
// of their own, seeded from the run's seed, so a seeded race replays exactly and the game's
// own draws are not disturbed.
#include "bike/PlayerInput.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"

#include <glm/glm.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Transform;
class Rigidbody;
}  // namespace engine
namespace racemodel {
class Car;
}

namespace bike {

class ClickScript;
class Power_Player;

enum class AutopilotSkill { novice, average, expert };

/// "novice", "average" or "expert"; nothing for anything else.
std::optional<AutopilotSkill> parseAutopilotSkill(std::string_view name);
const char* toString(AutopilotSkill skill);

/// How a rider of one skill rides.
struct RidingStyle {
    float tapInterval = 0.1f;     // s from one tap to the next (taps alternate halves)
    float tapJitter = 0;          // each interval varies by up to this fraction either way
    float missedTaps = 0;         // the share of taps it misses
    float lineWander = 0;         // m: how far off the nodes its aim drifts, at most
    float wanderPeriod = 6.f;     // s for its aim to drift from one side to the other
    float sharpTurnAngle = 35.f;  // degrees off the course where it stops pedalling ...
    float sharpTurnSpeed = 30.f;  // ... when faster than this, km/h

    // The nitro. It presses once the meter holds nitroFromFill (at any fill while a stored
    // boost waits to refill it, if it spendsBoosts) and the course runs straight for
    // nitroAhead metres (0: wherever it is), up to nitroDelay seconds after it could; it lets
    // go nitroLetGo metres before a bend (0: it holds on until the meter runs dry).
    float nitroFromFill = 0.3f;
    bool spendsBoosts = true;
    float nitroAhead = 45.f;  // m
    float nitroLetGo = 30.f;  // m
    float nitroBend = 12.f;   // degrees the course may turn and still be a straight
    float nitroDelay = 0;     // s, at most: how long it takes to press once it could

    static RidingStyle of(AutopilotSkill skill);
};

class Autopilot : public engine::Behaviour, public InputSource {
public:
    float lookAhead = 10.f;      // m: this close to the node aimed at, aim at the next
    float fullLockAngle = 25.f;  // degrees off the course that ask for full steering
    RidingStyle style;           // set from `skill` when it starts

    /// Whether new race scenes start with the autopilot riding (--autopilot, `autopilot on`).
    static bool riding;
    /// How the autopilot of new race scenes rides (--autopilot SKILL, `autopilot on SKILL`).
    static AutopilotSkill ridingSkill;

    Autopilot() { setExecutionOrder(engine::ExecutionPhase::Input); }

    void start() override;
    void onEnable() override;
    void onDisable() override;

    void readInput(InputSnapshot& out) override;

    /// Where it is heading (world, m); the bicycle's own position when it has no course.
    glm::vec3 aimPoint() const;
    /// The steering it asks for, -1 .. 1.
    float steering() const { return steering_; }
    /// Number of course nodes it found.
    int nodeCount() const { return static_cast<int>(nodes_.size()); }
    /// Whether it holds the nitro key.
    bool nitroHeld() const { return nitroHeld_; }
    /// The largest turn of the course, degrees, from where it heads over the next `metres`.
    float bendAhead(float metres) const;
    /// Rides as a rider of `skill` from now on.
    void setSkill(AutopilotSkill skill);
    AutopilotSkill skill() const { return skill_; }

private:
    void findRider();
    void findCourse();
    void plugIn();
    float headingError(const glm::vec3& target) const;  // degrees, positive to the right
    void writeTap(InputSnapshot& out, bool pedal);
    float nextInterval();
    glm::vec3 wander(const glm::vec3& target) const;
    std::size_t aimIndex() const;
    void findNitro();
    bool nitroReady() const;
    bool wantsNitro(float error) const;
    bool letsGoOfNitro() const;
    void writeNitro(InputSnapshot& out, float error);

    engine::Ref<PlayerInput> input_;
    engine::Ref<engine::Transform> bike_;
    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<racemodel::Car> car_;
    engine::Ref<Power_Player> boosts_;
    engine::Ref<ClickScript> nitro_;                     // the HUD's nitro button and its meter
    std::vector<engine::Ref<engine::Transform>> nodes_;  // index n-1: node n
    float steering_ = 0;
    float nextTapAt_ = 0;
    bool fingerDown_ = false;
    bool rightHalf_ = false;
    AutopilotSkill skill_ = AutopilotSkill::expert;
    engine::Random unsteadiness_{1};
    float wanderPhase_ = 0;  // radians
    engine::Random nitroHabit_{1};
    bool nitroHeld_ = false;
    float nitroPressAt_ = -1;  // when it means to press; below 0 while it has no mind to
    float nextNitroLook_ = 0;  // when to look for a nitro button again
};

}  // namespace bike
