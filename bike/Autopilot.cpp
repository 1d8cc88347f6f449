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

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace bike {

bool Autopilot::riding = false;
AutopilotSkill Autopilot::ridingSkill = AutopilotSkill::expert;

namespace {
const bool registered = engine::registerProcessReset([] {
    Autopilot::riding = false;
    Autopilot::ridingSkill = AutopilotSkill::expert;
});

constexpr int tapFinger = 0;
constexpr float tiltGain = 6.f;                   // the tilt controls' default sensitivity
constexpr std::uint64_t kUnsteadyStream = 0xa17;  // its draws' own stream of the run's seed
}  // namespace

std::optional<AutopilotSkill> parseAutopilotSkill(std::string_view name) {
    for (AutopilotSkill s : {AutopilotSkill::novice, AutopilotSkill::average, AutopilotSkill::expert})
        if (name == toString(s)) return s;
    return std::nullopt;
}

const char* toString(AutopilotSkill skill) {
    switch (skill) {
    case AutopilotSkill::novice: return "novice";
    case AutopilotSkill::average: return "average";
    case AutopilotSkill::expert: break;
    }
    return "expert";
}

RidingStyle RidingStyle::of(AutopilotSkill skill) {
    RidingStyle s;  // the expert: steady taps every 0.1 s, straight at the nodes
    switch (skill) {
    case AutopilotSkill::novice:  // uneven, misses taps, wanders and stops pedalling early into turns
        s.tapInterval = 0.16f;
        s.tapJitter = 0.35f;
        s.missedTaps = 0.04f;
        s.lineWander = 2.f;
        s.sharpTurnAngle = 30.f;
        s.sharpTurnSpeed = 27.f;
        break;
    case AutopilotSkill::average:  // a slower, slightly uneven rhythm, close to the line
        s.tapInterval = 0.16f;
        s.tapJitter = 0.2f;
        s.missedTaps = 0.02f;
        s.lineWander = 1.f;
        break;
    case AutopilotSkill::expert: break;
    }
    return s;
}

void Autopilot::start() {
    setSkill(ridingSkill);
    findRider();
    findCourse();
    plugIn();
}

void Autopilot::setSkill(AutopilotSkill riderSkill) {
    skill_ = riderSkill;
    style = RidingStyle::of(riderSkill);
    unsteadiness_.seed(engine::Engine::current().seed() ^ kUnsteadyStream);
    wanderPhase_ = 0;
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
    wanderPhase_ += engine::Time::deltaTime() * glm::two_pi<float>() / style.wanderPeriod;
    const float error = nodes_.empty() ? 0.f : headingError(wander(aimPoint()));
    steering_ = engine::mathf::clamp(error / fullLockAngle, -1.f, 1.f);
    out.horizontalAxis = steering_;
    out.acceleration = glm::vec3(steering_ / tiltGain, 0.f, 0.f);
    out.accelerationAvailable = true;
    const float kmh = body_ ? glm::length(body_->velocity()) * 3.6f : 0.f;
    const bool pedal = !(std::abs(error) > style.sharpTurnAngle && kmh > style.sharpTurnSpeed);
    writeTap(out, pedal);
}

// The aim drifts across the line and back, as a rider who does not hold it does.
glm::vec3 Autopilot::wander(const glm::vec3& target) const {
    if (style.lineWander <= 0 || !bike_) return target;
    const glm::vec3 to = target - bike_->position();
    const glm::vec3 across =
        glm::length(glm::vec2(to.x, to.z)) > 0 ? glm::normalize(glm::vec3(-to.z, 0, to.x)) : glm::vec3(0.f);
    return target + across * (style.lineWander * std::sin(wanderPhase_));
}

float Autopilot::nextInterval() {
    if (style.tapJitter <= 0) return style.tapInterval;
    return style.tapInterval * (1.f + unsteadiness_.range(-style.tapJitter, style.tapJitter));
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
    nextTapAt_ = now + nextInterval();
    if (style.missedTaps > 0 && unsteadiness_.value() < style.missedTaps) return;
    out.addTouch(tapFinger, {x, y}, TouchPhase::Began);
    fingerDown_ = true;
}

}  // namespace bike
