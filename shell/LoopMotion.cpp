/*
 * Keeps two running totals, angle and elapsed time, and has pose() turn them into a rotation and a
 * sine offset. play() must come first, since update() does nothing until then.
 */
#include "shell/LoopMotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <numbers>

namespace shell {

void LoopMotion::play() {
    auto* rt = getComponent<engine::ui::RectTransform>();
    // Only the first play() records the rest position: a later one may find the element in
    // mid-bob, and its rest would drift.
    if (!restKnown_ && rt) {
        restPosition_ = rt->anchoredPosition();
        restKnown_ = true;
    }
    angle_ = 0.f;
    elapsed_ = 0.f;
    playing_ = true;
    pose();
}

void LoopMotion::update() {
    if (!playing_) return;
    const float dt = engine::Time::unscaledDeltaTime();
    elapsed_ += dt;
    angle_ = std::fmod(angle_ + degreesPerSecond * dt, 360.f);
    pose();
}

void LoopMotion::pose() {
    transform().setLocalEulerAngles({0.f, 0.f, angle_});
    if (keepChildrenLevel)
        for (engine::Transform* child : transform().children()) child->setLocalEulerAngles({0.f, 0.f, -angle_});
    if (bobHeight != 0.f && bobPeriod > 0.f)
        if (auto* rt = getComponent<engine::ui::RectTransform>()) {
            const float phase = 2.f * std::numbers::pi_v<float> * elapsed_ / bobPeriod;
            rt->setAnchoredPosition(restPosition_ + glm::vec2(0.f, bobHeight * std::sin(phase)));
        }
}

}  // namespace shell
