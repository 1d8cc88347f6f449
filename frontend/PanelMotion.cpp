/*
 * Builds each motion from tweens and hands it back, so the caller can go on configuring it. Both
 * panel motions first kill what still runs on the panel's rect, box and backdrop, then share one
 * slide-and-scale opening and one backdrop fade. Nothing is remembered between calls: the parts
 * are looked up by path each time, and the engine's tween manager is asked whether a button is
 * still moving.
 */
#include "frontend/PanelMotion.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenFactories.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace frontend {

namespace {
using engine::Ease;

engine::ui::RectTransform* rectOf(engine::GameObject& obj) { return obj.getComponent<engine::ui::RectTransform>(); }

// Null when the panel has no "Panel" child or that child has no Image; callers then leave the
// backdrop out.
engine::ui::Image* backdropOf(engine::GameObject& panel) {
    engine::Transform* t = panel.transform().find("Panel");
    return t ? t->gameObject().getComponent<engine::ui::Image>() : nullptr;
}

// A panel popped in again before it finished popping out must not be switched off by the old motion.
void stopMotions(engine::GameObject& panel) {
    auto& tweens = engine::Engine::current().tweens();
    if (auto* rt = rectOf(panel)) tweens.kill(*rt);
    if (engine::Transform* box = panel.transform().find("Panel/midPanel")) tweens.kill(*box);
    if (auto* backdrop = backdropOf(panel)) tweens.kill(*backdrop);
}

// The panel must carry a RectTransform, because the rect is dereferenced here without a test.
engine::Sequence& slideAndScale(engine::GameObject& panel, glm::vec2 position, glm::vec3 scale) {
    engine::ui::RectTransform& rt = *rectOf(panel);
    engine::Sequence& s = engine::makeSequence(engine::Ref<engine::Object>(&rt));
    s.append(engine::ui::doAnchorPos(rt, position, PanelMotion::kMoveSeconds, true).setEase(Ease::Linear));
    // Joined rather than appended, so the scaling runs alongside the slide and both fit in the
    // same 0.4 s.
    s.join(engine::doScale(panel.transform(), scale, PanelMotion::kMoveSeconds).setEase(Ease::Linear));
    return s;
}

// Without a backdrop nothing is appended, and a pop-out then lasts 0.4 s instead of 0.65 s.
void appendFade(engine::Sequence& s, engine::GameObject& panel, float alpha) {
    if (auto* backdrop = backdropOf(panel))
        s.append(engine::ui::doFade(*backdrop, alpha, PanelMotion::kFadeSeconds).setEase(Ease::Linear));
}
}  // namespace

engine::Sequence& PanelMotion::popIn(engine::GameObject& panel, glm::vec2 position, glm::vec3 scale, float alpha) {
    stopMotions(panel);
    panel.setActive(true);
    engine::Sequence& s = slideAndScale(panel, position, scale);
    if (engine::Transform* box = panel.transform().find("Panel/midPanel"))
        s.append(engine::doPunchScale(*box, glm::vec3(kPunch), kPunchSeconds, 10, 1).setEase(Ease::InElastic));
    appendFade(s, panel, alpha);
    return s;
}

engine::Sequence& PanelMotion::popOut(engine::GameObject& panel, glm::vec2 position, glm::vec3 scale, float alpha) {
    stopMotions(panel);
    engine::Sequence& s = slideAndScale(panel, position, scale);
    appendFade(s, panel, alpha);
    // The callback runs only after the last tween, when the panel may already be gone, so it holds
    // a Ref and tests it.
    engine::Ref<engine::GameObject> target = &panel;
    s.onComplete([target] {
        if (target) target->setActive(false);
    });
    return s;
}

// The punch is made on the button's transform, the same object that punching() asks about.
engine::Tween& PanelMotion::buttonFeedback(engine::GameObject& button, Ease ease, std::function<void()> action) {
    engine::Transform& t = button.transform();
    return engine::doPunchScale(t, glm::vec3(kPunch), kPunchSeconds, 10, 1).setEase(ease).onComplete(std::move(action));
}

bool PanelMotion::punching(const engine::GameObject& button) {
    return engine::Engine::current().tweens().isTweening(button.transform());
}

}  // namespace frontend
