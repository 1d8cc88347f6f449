/*
 * Plays the pause panel's opening and closing as tween sequences bound to its rect transform.
 * Every entry point stops the running motion before it sets up its own, so two sequences never
 * pull at one panel. The caller owns the resting place: opening fills it in, and closing needs it
 * back to know where to slide.
 */
#include "race/PausePanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenFactories.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace race {

namespace {
constexpr float kSlideSeconds = 0.4f;
constexpr float kPunchSeconds = 0.2f;
constexpr float kFadeSeconds = 0.25f;
constexpr float kPunch = 0.1f;
constexpr int kPunchVibrato = 2;
constexpr float kPunchElasticity = 1.f;

// Null when the panel has no such child or the child has no image; callers then leave out the
// fade.
engine::ui::Image* backdropOf(engine::GameObject& panel) {
    engine::Transform* t = panel.transform().find("Panel");
    return t ? t->gameObject().getComponent<engine::ui::Image>() : nullptr;
}

engine::Transform* boxOf(engine::GameObject& panel) { return panel.transform().find("Panel/midPanel"); }

// The slide and the grow, side by side, on a fresh sequence that dies with the panel.
engine::Sequence& slideAndScale(engine::ui::RectTransform& rt, glm::vec2 to, float scale) {
    // The rect transform is the owner of the sequence, and stop() kills by that same object.
    engine::Sequence& s = engine::makeSequence(engine::Ref<engine::Object>(&rt));
    s.append(engine::ui::doAnchorPos(rt, to, kSlideSeconds, true).setEase(engine::Ease::Linear));
    // Joined, not appended, so it shares the slide's 0.4 s instead of adding another 0.4 s.
    s.join(engine::doScale(rt.transform(), scale, kSlideSeconds).setEase(engine::Ease::Linear));
    return s;
}
}  // namespace

// Shows the panel, still, remembering where a hidden one rested.
void PausePanel::takeOut(engine::GameObject& panel, engine::ui::RectTransform& rt, glm::vec3& restPosition) {
    // Has to come before setActive(true), after which a hidden panel could no longer be told from
    // a shown one. A panel already showing may be in mid-slide, so its position is not a resting
    // place and the stored one stands.
    if (!panel.activeSelf()) restPosition = glm::vec3(rt.anchoredPosition(), 0.f);
    stop(panel);
    panel.setActive(true);
}

void PausePanel::open(engine::GameObject& panel, glm::vec3& restPosition, std::function<void()> opened) {
    auto* rt = panel.getComponent<engine::ui::RectTransform>();
    // Without a rect transform nothing is shown and `opened` is not called.
    if (!rt) return;
    takeOut(panel, *rt, restPosition);
    engine::Sequence& s = slideAndScale(*rt, {0.f, 0.f}, 1.f);
    // With no box the punch is left out and the fade follows the slide directly, so the opening
    // takes 0.65 s instead of 0.85 s.
    if (engine::Transform* box = boxOf(panel))
        s.append(engine::doPunchScale(*box, glm::vec3(kPunch), kPunchSeconds, kPunchVibrato, kPunchElasticity)
                     .setEase(engine::Ease::InElastic));
    if (engine::ui::Image* backdrop = backdropOf(panel))
        s.append(engine::ui::doFade(*backdrop, kDimmedAlpha, kFadeSeconds).setEase(engine::Ease::Linear));
    s.onComplete(std::move(opened));
}

void PausePanel::showOpened(engine::GameObject& panel, glm::vec3& restPosition) {
    auto* rt = panel.getComponent<engine::ui::RectTransform>();
    if (!rt) return;
    takeOut(panel, *rt, restPosition);
    rt->setAnchoredPosition({0.f, 0.f});
    panel.transform().setLocalScale(glm::vec3(1.f));
    if (engine::Transform* box = boxOf(panel)) box->setLocalScale(glm::vec3(1.f));
    if (engine::ui::Image* backdrop = backdropOf(panel)) backdrop->setAlpha(kDimmedAlpha);
}

void PausePanel::ResetUIForClose(engine::GameObject& panel, glm::vec3 restPosition, float scale, float alpha) {
    auto* rt = panel.getComponent<engine::ui::RectTransform>();
    if (!rt) return;
    stop(panel);
    engine::Sequence& s = slideAndScale(*rt, glm::vec2(restPosition), scale);
    if (engine::ui::Image* backdrop = backdropOf(panel))
        s.append(engine::ui::doFade(*backdrop, alpha, kFadeSeconds).setEase(engine::Ease::Linear));
    // Hiding waits for the end of the whole sequence. If the panel is reopened during the closing,
    // takeOut() kills this sequence and its callback with it, so the reopened panel is not hidden.
    s.onComplete([hidden = engine::Ref<engine::GameObject>(&panel)] {
        if (hidden) hidden->setActive(false);
    });
}

void PausePanel::stop(engine::GameObject& panel) {
    if (auto* rt = panel.getComponent<engine::ui::RectTransform>()) engine::Engine::current().tweens().kill(*rt);
    // A punch cut short leaves the box off its size: it rests at full size.
    if (engine::Transform* box = boxOf(panel)) box->setLocalScale(glm::vec3(1.f));
}

}  // namespace race
