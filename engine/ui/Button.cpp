/*
 * Turns pointer events into clicks and tints. interactable_ and pressed_ select one of three
 * tints, and the methods that change them, the colours or the target graphic end in applyTint(),
 * which colours the target and, if tintChildren_ is set, the graphics below the button. Pointer
 * clicks go through click(), which checks the button's state before raising onClick.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::ui {

namespace {
// Goes down the whole subtree. `skip` is the target graphic, which applyTint() has already
// coloured and which may itself lie among the children.
void tintTree(Transform& t, Graphic* skip, const glm::vec4& tint) {
    for (const auto& c : t.gameObject().components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g != skip && g->alive()) g->setTint(tint);
    for (Transform* child : t.children()) tintTree(*child, skip, tint);
}
}  // namespace

// Copies the settings only: onClick, listeners_, target_ and pressed_ take nothing from the
// original, so its subscribers are not called by the copy.
Button::Button(const Button& o)
    : Behaviour(o),
      PointerDownHandler(),
      PointerUpHandler(),
      PointerClickHandler(),
      handler_(o.handler_),
      interactable_(o.interactable_),
      tintChildren_(o.tintChildren_),
      normalTint_(o.normalTint_),
      pressedTint_(o.pressedTint_),
      disabledTint_(o.disabledTint_) {}

void Button::addListener(std::function<void()> fn) { listeners_.push_back(onClick.subscribe(std::move(fn))); }
void Button::removeAllListeners() { listeners_.clear(); }

void Button::setInteractable(bool on) {
    interactable_ = on;
    // Otherwise a button switched off and on again while held down would come back in its pressed
    // tint.
    if (!on) pressed_ = false;
    applyTint();
}

void Button::setTargetGraphic(Graphic* g) {
    target_ = g;
    applyTint();
}

Graphic* Button::targetGraphic() const {
    // A graphic set explicitly wins; without one, the Image found through getComponent() is used,
    // looked up anew on each call.
    if (Graphic* g = target_.get()) return g;
    return getComponent<Image>();
}

void Button::setTints(const glm::vec4& normal, const glm::vec4& pressed, const glm::vec4& disabled) {
    normalTint_ = normal, pressedTint_ = pressed, disabledTint_ = disabled;
    applyTint();
}

glm::vec4 Button::currentTint() const {
    if (!interactable_) return disabledTint_;
    return pressed_ ? pressedTint_ : normalTint_;
}

void Button::applyTint() {
    if (!alive()) return;
    const glm::vec4 tint = currentTint();
    Graphic* target = targetGraphic();
    if (target) target->setTint(tint);
    if (tintChildren_)
        for (Transform* child : transform().children()) tintTree(*child, target, tint);
}

bool Button::click() {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    onClick.raise();
    return true;
}

void Button::onDisable() {
    pressed_ = false;
    applyTint();
}

void Button::onPointerDown(const PointerEventData&) {
    if (!interactable_) return;
    pressed_ = true;
    applyTint();
}

void Button::onPointerUp(const PointerEventData&) {
    // A release whose press was not taken, such as one made while the button was not interactable,
    // leaves the tint alone.
    if (!pressed_) return;
    pressed_ = false;
    applyTint();
}

void Button::onPointerClick(const PointerEventData&) { click(); }

}  // namespace engine::ui
