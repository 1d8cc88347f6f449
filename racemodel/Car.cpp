/*
 * Turns trigger entries and physics steps into race progress. A node trigger leads to passNode,
 * which lets nodesAhead and nodeWindow judge the node before any counter moves, and closes the lap
 * when the count wraps. GetDistance reads those counters, while the speed samples feed the lap
 * averages separately. While nbWaypoint is 0, no node counts.
 */
#include "racemodel/Car.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "racemodel/RaceEvents.h"
#include "racemodel/WaypointNode.h"

#include <algorithm>
#include <numeric>

namespace racemodel {

void Car::start() {
    body_ = getComponent<engine::Rigidbody>();
    AvgSpeedsInLaps.clear();
    AvgSpeedsInLaps.reserve(lapsReserved);
    if (isPlayer()) totalDistance = 0;
}

bool Car::isPlayer() const { return gameObject().compareTag("Player"); }

void Car::fixedUpdate() {
    const float mps = body_ ? glm::length(body_->velocity()) : 0.f;
    currentSpeed = static_cast<float>(engine::mathf::wholeKmh(mps));
    speeds.add(currentSpeed);
}

void Car::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& volume = other.gameObject();
    if (const auto node = waypointNodeNumber(volume)) passNode(*node, volume.transform());
}

std::int32_t Car::nodesAhead(int node) const {
    if (nbWaypoint <= 0 || node < 1 || node > nbWaypoint) return 0;
    const std::int32_t counted = std::clamp(cpt_waypoint, 0, nbWaypoint);
    // Adding nbWaypoint keeps the left side of % from going negative. With 20 nodes and 19
    // counted, node 1 gives 1 % 20 + 1 = 2, and node 19 itself gives 20.
    return (node - counted - 1 + nbWaypoint) % nbWaypoint + 1;
}

// A node nearer behind than ahead is behind, so the window stays under half a lap.
std::int32_t Car::nodeWindow() const { return std::clamp((nbWaypoint - 1) / 2, 1, NODE_WINDOW); }

void Car::passNode(int node, engine::Transform& nodeTransform) {
    const std::int32_t ahead = nodesAhead(node);
    if (ahead == 0 || ahead > nodeWindow()) return;
    // With 19 of 20 counted, node 20 makes 20 and closes nothing; node 1 makes 21 and closes the
    // lap.
    if (std::clamp(cpt_waypoint, 0, nbWaypoint) + ahead > nbWaypoint) {
        // Handlers of this event still see the old currentLap, those of lapCompleted the new one;
        // both run before the lap's samples are averaged and cleared.
        RaceEvents::wholeLapPassed.raise(*this);
        currentLap += 1;
        RaceEvents::lapCompleted.raise(*this);
        returnAverage();
    }
    cpt_waypoint = node;
    currentWaypoint = node;
    lastWaypoint = nodeTransform;
}

float Car::metresPastLastNode() const {
    if (!lastWaypoint) return 0.f;
    const glm::vec3 offset = transform().position() - lastWaypoint->position();
    if (glm::dot(offset, lastWaypoint->forward()) < 0.f) return 0.f;
    return glm::length(offset);
}

float Car::GetDistance() const {
    // Lap 2, node 5 and 30 m past it give 30 + 500 + 200000 = 200530.
    return metresPastLastNode() + static_cast<float>(currentWaypoint * WAYPOINT_VALUE) +
           static_cast<float>(currentLap) * LAP_VALUE;
}

std::int32_t Car::GetCarPosition(const std::vector<engine::Ref<Car>>& all) {
    distance = GetDistance();
    std::int32_t ahead = 0;
    for (const auto& other : all)
        if (other && other->GetDistance() > distance) ++ahead;
    return 1 + ahead;
}

float Car::returnAverage() {
    const float mean = speeds.mean();
    AvgSpeedsInLaps.push_back(mean);
    speeds.clear();
    return mean;
}

float Car::Avg_SpeedInlaps(int target) {
    // With no lap closed, the unfinished lap's mean stands in, and taking it clears the samples.
    if (AvgSpeedsInLaps.empty()) returnAverage();
    if (target == 0) return 0;  // no laps to share the sum between
    // Divides by the target, not by the laps ridden: averages of 40 and 50 with a target of 3 give
    // 30.
    return std::accumulate(AvgSpeedsInLaps.begin(), AvgSpeedsInLaps.end(), 0.f) / static_cast<float>(target);
}

}  // namespace racemodel
