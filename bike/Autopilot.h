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
#include "bike/PlayerInput.h"
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Transform;
class Rigidbody;
}  // namespace engine
namespace racemodel {
class Car;
}

namespace bike {

class Autopilot : public engine::Behaviour, public InputSource {
public:
    float tapInterval = 0.1f;     // s from one tap to the next (taps alternate halves)
    float lookAhead = 10.f;       // m: this close to the node aimed at, aim at the next
    float fullLockAngle = 25.f;   // degrees off the course that ask for full steering
    float sharpTurnAngle = 35.f;  // degrees off the course where it stops pedalling ...
    float sharpTurnSpeed = 30.f;  // ... when faster than this, km/h

    /// Whether new race scenes start with the autopilot riding (--autopilot, `autopilot on`).
    static bool riding;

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

private:
    void findRider();
    void findCourse();
    void plugIn();
    float headingError(const glm::vec3& target) const;  // degrees, positive to the right
    void writeTap(InputSnapshot& out, bool pedal);

    engine::Ref<PlayerInput> input_;
    engine::Ref<engine::Transform> bike_;
    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<racemodel::Car> car_;
    std::vector<engine::Ref<engine::Transform>> nodes_;  // index n-1: node n
    float steering_ = 0;
    float nextTapAt_ = 0;
    bool fingerDown_ = false;
    bool rightHalf_ = false;
};

}  // namespace bike
