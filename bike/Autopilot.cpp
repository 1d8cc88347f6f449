#include "bike/Autopilot.h"

#include "bike/ClickScript.h"
#include "bike/Power_Player.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "racemodel/Car.h"
#include "racemodel/WaypointNode.h"
#include "shell/tarnwell_engine.h"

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
constexpr std::uint64_t kNitroStream = 0x17a;     // and its nitro habits'
constexpr float kNitroLookEvery = 1.f;            // s between looks for a nitro button it lacks

// Angle from a to b about the vertical, degrees, either way.
float turnBetween(const glm::vec3& a, const glm::vec3& b) {
    const float dot = a.x * b.x + a.z * b.z;
    const float cross = a.x * b.z - a.z * b.x;
    if (dot == 0.f && cross == 0.f) return 0.f;
    return std::abs(glm::degrees(std::atan2(cross, dot)));
}

bool inPlay() { return shell::tarnwell_engine::gameStatus == shell::GameState::gamePlay; }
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
        s.nitroFromFill = 1.f;  // it waits for a full meter, now and then, and holds it anywhere
        s.spendsBoosts = false;
        s.nitroAhead = 0;
        s.nitroLetGo = 0;
        s.nitroDelay = 90.f;
        break;
    case AutopilotSkill::average:  // a slower, slightly uneven rhythm, close to the line
        s.tapInterval = 0.16f;
        s.tapJitter = 0.2f;
        s.missedTaps = 0.02f;
        s.lineWander = 1.f;
        s.nitroFromFill = 1.f;  // it waits for a full meter and a short straight, a while late,
        s.spendsBoosts = false;
        s.nitroAhead = 15.f;  // and lets go only once in the bend
        s.nitroLetGo = 15.f;
        s.nitroBend = 20.f;
        s.nitroDelay = 3.f;
        break;
    case AutopilotSkill::expert: break;
    }
    return s;
}

void Autopilot::start() {
    setSkill(ridingSkill);
    findRider();
    findCourse();
    findNitro();
    plugIn();
}

void Autopilot::setSkill(AutopilotSkill riderSkill) {
    skill_ = riderSkill;
    style = RidingStyle::of(riderSkill);
    unsteadiness_.seed(engine::Engine::current().seed() ^ kUnsteadyStream);
    nitroHabit_.seed(engine::Engine::current().seed() ^ kNitroStream);
    wanderPhase_ = 0;
    nitroPressAt_ = -1;
}

void Autopilot::onEnable() { plugIn(); }

void Autopilot::onDisable() {
    if (input_) input_->unplug(*this);
    nitroHeld_ = false;  // the engine's input has the key now
    nitroPressAt_ = -1;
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
    boosts_ = player->getComponent<Power_Player>();
}

// The nitro button is the HUD's, wherever the HUD puts it; a race without one has no nitro.
void Autopilot::findNitro() {
    nextNitroLook_ = engine::Time::time() + kNitroLookEvery;
    for (const auto& obj : engine::Engine::current().activeScene().objects())
        if (auto* button = obj->getComponent<ClickScript>()) {
            nitro_ = button;
            return;
        }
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

// Index of the node it heads for: the one after the last passed, or the one after that once close.
std::size_t Autopilot::aimIndex() const {
    const std::size_t count = nodes_.size();
    const std::size_t passed = car_ ? static_cast<std::size_t>(std::max(car_->cpt_waypoint, 0)) : 0;
    std::size_t next = passed % count;  // index of node passed + 1
    if (nodes_[next] && glm::length(nodes_[next]->position() - bike_->position()) < lookAhead)
        next = (next + 1) % count;
    return next;
}

glm::vec3 Autopilot::aimPoint() const {
    if (!bike_) return glm::vec3(0.f);
    const glm::vec3 here = bike_->position();
    if (nodes_.empty()) return here;
    const std::size_t next = aimIndex();
    return nodes_[next] ? nodes_[next]->position() : here;
}

float Autopilot::bendAhead(float metres) const {
    if (!bike_ || nodes_.empty()) return 0.f;
    const std::size_t count = nodes_.size();
    std::size_t at = aimIndex();
    if (!nodes_[at]) return 0.f;
    const glm::vec3 heading = nodes_[at]->position() - bike_->position();
    float along = glm::length(heading);
    float worst = 0.f;
    for (std::size_t step = 1; step < count && along < metres; ++step) {
        const std::size_t next = (at + 1) % count;
        if (!nodes_[next]) break;
        const glm::vec3 leg = nodes_[next]->position() - nodes_[at]->position();
        worst = std::max(worst, turnBetween(heading, leg));
        along += glm::length(leg);
        at = next;
    }
    return worst;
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
    writeNitro(out, error);
}

// Enough in the meter to be worth a press: the skill's share of it, or any at all when a
// stored boost will fill it again as soon as it runs dry.
bool Autopilot::nitroReady() const {
    const float fill = nitro_->clickMeterFill;
    if (style.spendsBoosts && boosts_ && boosts_->Boost_count > 0) return fill > 0.f;
    return fill >= style.nitroFromFill;
}

bool Autopilot::wantsNitro(float error) const {
    if (!nitroReady()) return false;
    if (style.nitroAhead <= 0) return true;
    return std::abs(error) <= style.nitroBend && bendAhead(style.nitroAhead) <= style.nitroBend;
}

bool Autopilot::letsGoOfNitro() const { return style.nitroLetGo > 0 && bendAhead(style.nitroLetGo) > style.nitroBend; }

// The nitro key, held from a press until it lets go for a bend or the nitro ends by itself
// (the meter ran dry): then it lifts the key, to press again when it next wants to.
void Autopilot::writeNitro(InputSnapshot& out, float error) {
    if (!nitro_ && engine::Time::time() >= nextNitroLook_) findNitro();
    if (!nitro_ || !inPlay()) {
        nitroHeld_ = false;
        nitroPressAt_ = -1;
        return;
    }
    if (nitroHeld_) {
        nitroHeld_ = ClickScript::nitroPressed && !letsGoOfNitro();
    } else if (!wantsNitro(error)) {
        nitroPressAt_ = -1;
    } else {
        const float now = engine::Time::time();
        if (nitroPressAt_ < 0)
            nitroPressAt_ = now + (style.nitroDelay > 0 ? nitroHabit_.range(0.f, style.nitroDelay) : 0.f);
        if (now >= nitroPressAt_) {
            nitroHeld_ = true;
            nitroPressAt_ = -1;
            out.pressed.set(static_cast<std::size_t>(InputKey::B));
        }
    }
    out.setKey(InputKey::B, nitroHeld_);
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
