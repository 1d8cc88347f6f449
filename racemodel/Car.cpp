#include "racemodel/Car.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Collider.h"
#include "racemodel/RaceEvents.h"

#include <charconv>
#include <numeric>

namespace racemodel {

namespace {
// A node's number is its tag; a tag that is not a whole number is no node number.
bool nodeNumber(const std::string& tag, int& out) {
    const char* end = tag.data() + tag.size();
    auto [p, ec] = std::from_chars(tag.data(), end, out);
    return ec == std::errc() && p == end;
}
} // namespace

void Car::start() {
    body_ = getComponent<engine::Rigidbody>();
    AvgSpeedsInLaps.clear();
    // One sample a physics step: room for long laps, so sampling never allocates mid-race.
    speeds.reserve(16384);
    if (isPlayer()) totalDistance = 0;
}

bool Car::isPlayer() const { return gameObject().compareTag("Player"); }

void Car::fixedUpdate() {
    const float mps = body_ ? glm::length(body_->velocity()) : 0.f;
    currentSpeed = static_cast<float>(engine::mathf::roundToInt(mps * 3.6f));
    speeds.push_back(currentSpeed);
}

void Car::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& volume = other.gameObject();
    if (volume.name().find("node") == std::string::npos) return;
    int node = 0;
    if (!nodeNumber(volume.tag(), node)) return;
    passNode(node, volume.transform());
}

void Car::passNode(int node, engine::Transform& nodeTransform) {
    currentWaypoint = node;
    const bool wholeLapPassed = cpt_waypoint == nbWaypoint;
    if (wholeLapPassed) RaceEvents::wholeLapPassed.raise(*this);
    if (currentWaypoint == 1 && wholeLapPassed) {
        currentLap += 1;
        RaceEvents::lapCompleted.raise(*this);
        cpt_waypoint = 0;
        returnAverage();
    }
    if (currentWaypoint == cpt_waypoint + 1) {
        lastWaypoint = nodeTransform;
        cpt_waypoint += 1;
    }
}

float Car::GetDistance() const {
    const float fromNode = lastWaypoint ? glm::length(transform().position() - lastWaypoint->position()) : 0.f;
    return fromNode + static_cast<float>(currentWaypoint * WAYPOINT_VALUE) + static_cast<float>(currentLap) * LAP_VALUE;
}

std::int32_t Car::GetCarPosition(const std::vector<engine::Ref<Car>>& all) {
    distance = GetDistance();
    std::int32_t ahead = 0;
    for (const auto& other : all)
        if (other && other->GetDistance() > distance) ++ahead;
    return 1 + ahead;
}

float Car::returnAverage() {
    const float mean =
        speeds.empty() ? 0.f : std::accumulate(speeds.begin(), speeds.end(), 0.f) / static_cast<float>(speeds.size());
    AvgSpeedsInLaps.push_back(mean);
    speeds.clear();
    return mean;
}

float Car::Avg_SpeedInlaps(int target) {
    if (AvgSpeedsInLaps.empty()) returnAverage();
    if (target == 0) return 0;  // no laps to share the sum between
    return std::accumulate(AvgSpeedsInLaps.begin(), AvgSpeedsInLaps.end(), 0.f) / static_cast<float>(target);
}

} // namespace racemodel
