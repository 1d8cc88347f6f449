/*
 * Moves a focus among the buttons and sliders below this object by key, and draws a ring around
 * it. Each arrow key makes move() gather the controls that can be reached at that moment and
 * choose the cheapest one in the direction asked for. The focus outlives a touch, which only
 * clears showing_; the next arrow key brings the ring back before the focus moves again.
 * lateUpdate() fits the ring to the control's current screen rect.
 */
#include "engine/ui/FocusNavigator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <limits>

namespace engine::ui {

namespace {
bool isControl(const GameObject& obj) {
    // A Button decides alone: while it is not interactable, a Slider on the same object is not
    // considered.
    if (const auto* b = obj.getComponent<Button>()) return b->interactable() && b->enabled();
    if (const auto* s = obj.getComponent<Slider>()) return s->enabled();
    return false;
}

// How far a control at `offset` lies from the way asked for: distance along it, with
// sideways distance weighing more, so the focus keeps to its row or column. Negative: behind.
float cost(glm::vec2 offset, glm::vec2 direction) {
    const float ahead = glm::dot(offset, direction);
    // At most one pixel ahead counts as behind, which also rules out the focused control itself,
    // at offset zero.
    if (ahead <= 1.f) return -1.f;
    const float aside = glm::length(offset - ahead * direction);
    // Going right, a control at (100, 50) costs 100 + 2 * 50 = 200, so one at (180, 0) wins with
    // 180. `direction` must have length 1 for this split to hold.
    return ahead + 2.f * aside;
}

// Parents come before children and siblings in order, which decides the control that gets the
// first focus.
void walk(Transform& t, std::vector<GameObject*>& out) {
    if (!t.gameObject().activeInHierarchy()) return;
    if (isControl(t.gameObject())) out.push_back(&t.gameObject());
    for (Transform* child : t.children()) walk(*child, out);
}
}  // namespace

void FocusNavigator::update() {
    const Input& in = Engine::current().input();
    if (!in.pointerEvents().empty()) showing_ = false;
    // A visible slider takes left and right as value steps, so only up and down leave it. While
    // the ring is hidden, arrows fall through to move(), which just shows it.
    if (Slider* s = focusedSlider(); s && showing_) {
        if (in.getKeyDown(Key::LeftArrow)) s->nudge(-1);
        if (in.getKeyDown(Key::RightArrow)) s->nudge(1);
        if (in.getKeyDown(Key::UpArrow)) move({0, 1});
        if (in.getKeyDown(Key::DownArrow)) move({0, -1});
        return;
    }
    if (in.getKeyDown(Key::LeftArrow)) move({-1, 0});
    if (in.getKeyDown(Key::RightArrow)) move({1, 0});
    if (in.getKeyDown(Key::UpArrow)) move({0, 1});
    if (in.getKeyDown(Key::DownArrow)) move({0, -1});
    // During a text edit the button press is held back, so the key cannot also click the focused
    // control.
    const bool fieldEditing = Engine::current().ui().focusedField() != nullptr;
    if (!fieldEditing && in.getButtonDown("Skip")) press();
}

void FocusNavigator::move(glm::vec2 direction) {
    collectReachable();
    const bool wasShowing = showing_;
    showing_ = true;
    GameObject* now = focused_.get();
    const bool stillThere = now && std::find(reachable_.begin(), reachable_.end(), now) != reachable_.end();
    if (!stillThere || !wasShowing) {
        // The first key shows where the focus is before it moves it.
        if (!stillThere) focused_ = reachable_.empty() ? nullptr : reachable_.front();
        return;
    }
    // cost() needs a unit vector, so `direction` must not be zero. With nothing that way, the
    // focus stays put.
    if (GameObject* next = best(EventSystem::screenCenterOf(*now), glm::normalize(direction))) focused_ = next;
}

bool FocusNavigator::press() {
    GameObject* now = focused_.get();
    // Checked again at press time: a panel may have covered the control since the last arrow key.
    if (!now || !showing_ || !reachable(*now)) return false;
    Button* b = now->getComponent<Button>();
    return b && b->click();
}

void FocusNavigator::collectReachable() {
    const Input& in = Engine::current().input();
    // Centres and raycasts both depend on the canvas scale, so the screen size is brought up to
    // date first.
    Engine::current().ui().setScreenSize(in.screenWidth(), in.screenHeight());
    reachable_.clear();
    std::vector<GameObject*> all;
    walk(transform(), all);
    for (GameObject* c : all)
        if (reachable(*c)) reachable_.push_back(c);
}

bool FocusNavigator::reachable(GameObject& control) const {
    if (!control.activeInHierarchy() || !isControl(control)) return false;
    GameObject* hit = Engine::current().ui().raycast(EventSystem::screenCenterOf(control));
    // The hit may be a label or image inside the control, so climb from it; a hit on something
    // else means the control is covered.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &control) return true;
    return false;
}

GameObject* FocusNavigator::best(glm::vec2 from, glm::vec2 direction) const {
    GameObject* pick = nullptr;
    float lowest = std::numeric_limits<float>::max();
    for (GameObject* c : reachable_) {
        const float k = cost(EventSystem::screenCenterOf(*c) - from, direction);
        // On equal cost the earlier control in tree order is kept.
        if (k >= 0.f && k < lowest) {
            lowest = k;
            pick = c;
        }
    }
    return pick;
}

Slider* FocusNavigator::focusedSlider() const {
    GameObject* now = focused_.get();
    return now ? now->getComponent<Slider>() : nullptr;
}

void FocusNavigator::lateUpdate() { placeRing(); }

void FocusNavigator::placeRing() {
    if (!ring) return;
    GameObject* now = focused_.get();
    const bool show = showing_ && now && now->activeInHierarchy();
    // Switches the ring's object only when its state has to change.
    if (ring->gameObject().activeSelf() != show) ring->gameObject().setActive(show);
    if (!show) return;
    auto* target = now->getComponent<RectTransform>();
    auto* parent =
        ring->transform().parent() ? ring->transform().parent()->gameObject().getComponent<RectTransform>() : nullptr;
    if (!target || !parent) return;
    const Rect onScreen = target->screenRect();
    glm::vec2 lo, hi;
    // The control may sit under a different parent, so its corners go through screen pixels into
    // the ring parent's space.
    if (!parent->screenToLocal(onScreen.min, lo) || !parent->screenToLocal(onScreen.max(), hi)) return;
    const Rect within = parent->rect();
    const glm::vec2 pad{10.f, 10.f};
    ring->setAnchorsAndPivot({0.5f, 0.5f});
    // With centred anchors the position counts from the parent's centre. Corners (100, 50) and
    // (300, 110) in a parent centred at (640, 360) give position (-440, -280) and, with padding,
    // size 220x80.
    ring->setAnchoredPosition((lo + hi) * 0.5f - within.center());
    ring->setSizeDelta(hi - lo + 2.f * pad);
}

}  // namespace engine::ui
