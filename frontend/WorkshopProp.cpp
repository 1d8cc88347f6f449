/*
 * Turns the named parameters of a workshop prop into movement of its picture. Each frame update()
 * asks target() for the wanted pose, eases pose_ part of the way there and hands the sum of pose_
 * and working() to apply(). The swing is added only on the way out and is never stored, so it
 * cannot build up in pose_. awake() has to run first, because the cloth's offset is measured from
 * the rest position read there.
 */
#include "frontend/WorkshopProp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace frontend {

void WorkshopProp::SetBool(std::string_view name, bool value) {
    if (name == "Exit") exit_ = value;
    else if (name == "Change") change_ = value;
}

void WorkshopProp::SetInteger(std::string_view name, int value) {
    if (name == "Count") count_ = value;
    else if (name == "Count_Cloth") countCloth_ = value;
}

bool WorkshopProp::GetBool(std::string_view name) const {
    if (name == "Exit") return exit_;
    return name == "Change" && change_;
}

int WorkshopProp::GetInteger(std::string_view name) const {
    if (name == "Count") return count_;
    return name == "Count_Cloth" ? countCloth_ : 0;
}

void WorkshopProp::awake() {
    if (!part) part = &gameObject();
    if (auto* rt = part->getComponent<engine::ui::RectTransform>()) restPosition_ = rt->anchoredPosition();
}

// Leaving overrides every other parameter. Otherwise the counts pick the pose: an oil can at count
// 2 tips to -40 degrees, and a cloth at count 3 sits at +24, at count 4 at -24.
glm::vec3 WorkshopProp::target() const {
    if (exit_) return {0.f, 0.f, 1.f};
    switch (kind) {
    case Kind::Wrench: return {change_ ? 35.f : -35.f, 0.f, 1.f};
    case Kind::OilCan: return {-20.f * static_cast<float>(count_), 0.f, 1.f};
    case Kind::Cloth: return {0.f, 24.f * static_cast<float>(countCloth_ % 2 == 0 ? -1 : 1), 1.f};
    case Kind::Pump: return {0.f, 0.f, change_ ? 0.7f : 1.f};
    }
    return {0.f, 0.f, 1.f};
}

// While it works a prop never stands still: a small steady motion of its own rides on the pose
// its parameters ask for (the wrench rocks, the can shakes, the cloth rubs, the pump bobs).
glm::vec3 WorkshopProp::working() const {
    if (exit_) return glm::vec3{0.f};
    const float w = std::sin(phase_);
    switch (kind) {
    case Kind::Wrench: return {12.f * w, 0.f, 0.f};
    case Kind::OilCan: return {6.f * w, 0.f, 0.f};
    case Kind::Cloth: return {0.f, 10.f * w, 0.f};
    case Kind::Pump: return {0.f, 0.f, 0.06f * w};
    }
    return glm::vec3{0.f};
}

void WorkshopProp::update() {
    const float dt = engine::Time::deltaTime();
    // Capped at 1 so that a long frame lands on the target instead of overshooting: at 6 per
    // second, a 0.5 s frame would give 3.
    const float k = std::min(1.f, follow * dt);
    pose_ += (target() - pose_) * k;
    // Wrapping at a full turn leaves the sine unchanged and keeps the phase small enough to stay
    // precise.
    if (!exit_) phase_ = std::fmod(phase_ + kWorkRate * dt, 2.f * glm::pi<float>());
    apply(pose_ + working());
}

void WorkshopProp::apply(const glm::vec3& pose) {
    if (!part) return;
    part->transform().setLocalEulerAngles({0.f, 0.f, pose.x});
    part->transform().setLocalScale({1.f, pose.z, 1.f});
    // Only the cloth is moved sideways; the other kinds keep the anchored position they were laid
    // out with.
    if (kind != Kind::Cloth) return;
    if (auto* rt = part->getComponent<engine::ui::RectTransform>())
        rt->setAnchoredPosition(restPosition_ + glm::vec2{pose.y, 0.f});
}

}  // namespace frontend
