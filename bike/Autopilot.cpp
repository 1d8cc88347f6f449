#include "bike/Autopilot.h"

#include "engine/core/ProcessState.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "racemodel/Car.h"
#include "racemodel/WaypointNode.h"

#include <algorithm>
#include <cmath>

namespace bike {

bool Autopilot::riding = false;

namespace {
const bool registered = engine::registerProcessReset([] { Autopilot::riding = false; });
}  // namespace

namespace {
constexpr int tapFinger = 0;
constexpr float tiltGain = 6.f;  // the tilt controls' default sensitivity
}  // namespace

void Autopilot::start() {
    findRider();
    findCourse();
    plugIn();
}

void Autopilot::onEnable() { plugIn(); }

void Autopilot::onDisable() {
    if (input_) input_->unplug(*this);
}

void Autopilot::plugIn() {
    if (!input_)
        if (engine::GameObject* scenario = engine::GameObject::find("gameScenario"))
            input_ = scenario->getComponent<PlayerInput>();
    if (input_) input_->plug(*this);
}

void Autopilot::findRider() {
    engine::GameObject* player = engine::GameObject::findWithTag("Player");
    if (!player) return;
    bike_ = player->transform();
    body_ = player->getComponent<engine::Rigidbody>();
    car_ = player->getComponent<racemodel::Car>();
}

void Autopilot::findCourse() {
    nodes_.clear();
    std::vector<std::pair<int, engine::Transform*>> found;
    for (const auto& obj : engine::Engine::current().activeScene().objects()) {
        if (const auto n = racemodel::waypointNodeNumber(*obj)) found.emplace_back(*n, &obj->transform());
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [n, t] : found) nodes_.emplace_back(t);
}

glm::vec3 Autopilot::aimPoint() const {
    if (!bike_) return glm::vec3(0.f);
    const glm::vec3 here = bike_->position();
    if (nodes_.empty()) return here;
    const std::size_t count = nodes_.size();
    const std::size_t passed = car_ ? static_cast<std::size_t>(std::max(car_->cpt_waypoint, 0)) : 0;
    std::size_t next = passed % count;  // index of node passed + 1
    if (nodes_[next] && glm::length(nodes_[next]->position() - here) < lookAhead) next = (next + 1) % count;
    return nodes_[next] ? nodes_[next]->position() : here;
}

float Autopilot::headingError(const glm::vec3& target) const {
    const glm::vec3 to = target - bike_->position();
    const glm::vec3 fwd = bike_->forward();
    const glm::vec3 right = bike_->right();
    const float along = to.x * fwd.x + to.z * fwd.z;
    const float across = to.x * right.x + to.z * right.z;
    if (along == 0.f && across == 0.f) return 0.f;
    return glm::degrees(std::atan2(across, along));
}

void Autopilot::readInput(InputSnapshot& out) {
    out.clearFrame();
    if (!bike_) {
        findRider();
        if (!bike_) return;
    }
    if (nodes_.empty()) findCourse();
    const float error = nodes_.empty() ? 0.f : headingError(aimPoint());
    steering_ = engine::mathf::clamp(error / fullLockAngle, -1.f, 1.f);
    out.horizontalAxis = steering_;
    out.acceleration = glm::vec3(steering_ / tiltGain, 0.f, 0.f);
    out.accelerationAvailable = true;
    const float kmh = body_ ? glm::length(body_->velocity()) * 3.6f : 0.f;
    const bool pedal = !(std::abs(error) > sharpTurnAngle && kmh > sharpTurnSpeed);
    writeTap(out, pedal);
}

// A tap is a touch that begins in one frame and ends in the next, on alternate halves.
void Autopilot::writeTap(InputSnapshot& out, bool pedal) {
    const float now = engine::Time::time();
    const float y = out.screenHeight * 0.5f;
    const float x = rightHalf_ ? out.screenWidth * 0.75f : out.screenWidth * 0.25f;
    if (fingerDown_) {
        out.addTouch(tapFinger, {x, y}, TouchPhase::Ended);
        fingerDown_ = false;
        rightHalf_ = !rightHalf_;
        return;
    }
    if (!pedal || now < nextTapAt_) return;
    out.addTouch(tapFinger, {x, y}, TouchPhase::Began);
    fingerDown_ = true;
    nextTapAt_ = now + tapInterval;
}

}  // namespace bike
