/*
 * Counts the time in play and, when the race is decided, turns the distance between the first and
 * fourth riders into seconds. The course is collected from the scene at the first measurement that
 * needs it; until then progress() returns 0. Once a gap is stored the time stops and later events
 * change nothing.
 */
#include "race/FinishGap.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "racemodel/Car.h"
#include "racemodel/RaceController.h"
#include "racemodel/RaceEvents.h"
#include "racemodel/WaypointNode.h"
#include "shell/tarnwell_engine.h"

#include <algorithm>
#include <utility>

namespace race {

namespace {
constexpr std::size_t kFourth = 3;
}

void FinishGap::awake() {
    decided_ = racemodel::RaceEvents::raceDecided.subscribe([this](int, bool) { measure(); });
}

void FinishGap::onDestroy() { decided_.reset(); }

void FinishGap::update() {
    if (shell::tarnwell_engine::gameStatus == shell::GameState::gamePlay && !gap_)
        raceTime_ += engine::Time::deltaTime();
}

void FinishGap::findCourse() {
    std::vector<std::pair<int, glm::vec3>> found;
    for (const auto& obj : engine::Engine::current().activeScene().objects())
        if (const auto n = racemodel::waypointNodeNumber(*obj)) found.emplace_back(*n, obj->transform().position());
    // progress() looks up node n at index n-1, so the nodes must be in number order, counted from
    // 1 without holes.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    nodes_.clear();
    along_.clear();
    float sum = 0;
    for (const auto& [n, at] : found) {
        if (!nodes_.empty()) sum += glm::distance(nodes_.back(), at);
        nodes_.push_back(at);
        along_.push_back(sum);
    }
    // The lap includes the way back to node 1: a last node at 100 m and 50 m back to the first
    // make 150 m.
    lapLength_ = nodes_.empty() ? 0.f : sum + glm::distance(nodes_.back(), nodes_.front());
}

float FinishGap::progress(const racemodel::Car& car) const {
    const float laps = static_cast<float>(car.currentLap) * lapLength_;
    const engine::Transform* last = car.lastWaypoint.get();
    const auto n = last ? racemodel::waypointNodeNumber(last->gameObject()) : std::nullopt;
    if (!n || *n < 1 || static_cast<std::size_t>(*n) > nodes_.size()) return laps;
    // Before node 1 of a lap the reference is the last node, a segment short of the line.
    const float base = car.cpt_waypoint > 0 ? along_[static_cast<std::size_t>(*n - 1)] : along_.back() - lapLength_;
    // On that 150 m lap, a rider short of node 1 has a base of 100 - 150 = -50 m.
    return laps + base + car.metresPastLastNode();
}

void FinishGap::measure() {
    const auto* order = racemodel::RaceController::raceController.get();
    if (gap_ || !order || order->newwCarlist.size() <= kFourth) return;
    if (nodes_.empty()) findCourse();
    const racemodel::Car* first = order->newwCarlist.front().get();
    const racemodel::Car* fourth = order->newwCarlist[kFourth].get();
    if (!first || !fourth || raceTime_ <= 0) return;
    const float behind = progress(*fourth);
    if (behind <= 0) return;
    // A fourth rider with 900 m in 90 s averages 10 m/s, so a leader at 950 m is 5 s ahead. The
    // order may have been re-ranked by lap speed, which can put a rider with less distance first;
    // the gap is then 0.
    gap_ = std::max(0.f, progress(*first) - behind) / (behind / raceTime_);
}

}  // namespace race
