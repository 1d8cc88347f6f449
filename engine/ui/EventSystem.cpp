/*
 * Turns raw finger events into handler calls and keeps track of the text field being edited.
 * pointerDown raycasts once and stores the owners of the up, click and drag handlers in the
 * finger's slot; pointerMove and release work from those stored objects, looking up the handler
 * again each time because earlier calls may have hidden or destroyed it. pointerUp and
 * pointerCancel both end in release, and only the former allows a click. Focus changes made here
 * go through setFocus, so that one field's edit ends as the next begins.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace engine::ui {

namespace {
// The nearest handler of type H from `from` up to its canvas, and the object holding it.
template <typename H>
H* findHandler(GameObject* from, GameObject** owner = nullptr) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        GameObject& obj = t->gameObject();
        for (const auto& c : obj.components()) {
            auto* h = dynamic_cast<H*>(c.get());
            // A dead or disabled handler does not block the event; the search goes on to the next
            // component or ancestor.
            if (!h || !c->alive()) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->enabled()) continue;
            if (owner) *owner = &obj;
            return h;
        }
        // Tested after the components, so handlers on the canvas object itself are still found.
        if (obj.getComponent<Canvas>()) break;  // events stay inside the UI
    }
    return nullptr;
}

template <typename H>
GameObject* handlerOwner(GameObject* from) {
    GameObject* owner = nullptr;
    return findHandler<H>(from, &owner) ? owner : nullptr;
}

// The handler on a stored target, if the target still exists and is active.
template <typename H>
H* liveHandler(const Ref<GameObject>& target) {
    GameObject* obj = target.get();
    return obj && obj->activeInHierarchy() ? findHandler<H>(obj) : nullptr;
}

// fn runs for every object, active or not, and cannot stop the walk, so callers filter and
// remember a result themselves.
template <typename Fn>
void forEachObject(Fn&& fn) {
    if (!Engine::exists()) return;
    Engine& e = Engine::current();
    for (const auto& obj : e.persistentScene().objects()) fn(*obj);
    if (&e.activeScene() != &e.persistentScene())
        for (const auto& obj : e.activeScene().objects()) fn(*obj);
}

// Leaves pressTarget alone; pointerDown fills it in for the press event.
PointerEventData eventFor(int id, glm::vec2 position, glm::vec2 delta, glm::vec2 press) {
    PointerEventData e;
    e.fingerId = id;
    e.position = position;
    e.delta = delta;
    e.pressPosition = press;
    return e;
}
}  // namespace

void EventSystem::setScreenSize(int width, int height) {
    Canvas::collectActive(canvases_);
    for (Canvas* c : canvases_) c->setScreenSize(width, height);
}

GameObject* EventSystem::raycast(glm::vec2 px) {
    Canvas::collectActive(canvases_);
    // Objects are visited in drawing order, so each later hit replaces the earlier one and the
    // last is the topmost.
    GameObject* top = nullptr;
    for (Canvas* canvas : canvases_) {
        canvas->forEachInDrawOrder([&](GameObject& obj, const Rect& rect, const glm::mat3& toScreen) {
            for (const auto& c : obj.components()) {
                const auto* g = dynamic_cast<const Graphic*>(c.get());
                if (!g || !g->alive() || !g->enabled() || !g->raycastTarget()) continue;
                // A transform squashed to nearly zero area has no usable inverse, so its object
                // cannot be hit. The return leaves only this object's visit; its children are
                // still tested.
                if (std::abs(glm::determinant(toScreen)) < 1e-12f) return;
                const glm::vec2 local(glm::inverse(toScreen) * glm::vec3(px, 1.f));
                if (rect.contains(local)) top = &obj;
                // The first live, enabled raycast target on an object decides for it; further
                // graphics there are not tried.
                return;
            }
        });
    }
    return top;
}

EventSystem::Pointer* EventSystem::find(int fingerId) {
    for (Pointer& p : pointers_)
        if (p.down && p.id == fingerId) return &p;
    return nullptr;
}

EventSystem::Pointer* EventSystem::acquire(int fingerId) {
    // A finger already down gets its own slot back, which lets pointerDown end the old press
    // before starting a new one. A free slot is given the id here but is marked down only by
    // pointerDown.
    if (Pointer* p = find(fingerId)) return p;
    for (Pointer& p : pointers_) {
        if (!p.down) {
            p.id = fingerId;
            return &p;
        }
    }
    logf("ui: finger {} refused: {} pointers are already down", fingerId, kMaxPointers);
    return nullptr;
}

bool EventSystem::isPointerDown(int fingerId) const {
    for (const Pointer& p : pointers_)
        if (p.down && p.id == fingerId) return true;
    return false;
}

void EventSystem::endEditUnlessOn(GameObject* hit) {
    InputField* field = focused_.get();
    if (!field) return;
    // Resolves the hit as a click would, so pressing a label inside the field keeps the edit.
    // Pressing empty space gives null and ends it.
    auto* clicked = dynamic_cast<InputField*>(findHandler<PointerClickHandler>(hit));
    if (clicked != field) setFocus(nullptr);
}

bool EventSystem::pointerDown(int fingerId, glm::vec2 px) {
    Pointer* p = acquire(fingerId);
    if (!p) return false;
    if (p->down) release(*p, p->position, false);  // a lost up: cancel the old press first
    // Raycast after the old press is released, since its handlers may have changed what lies under
    // the finger.
    GameObject* hit = raycast(px);
    endEditUnlessOn(hit);
    p->down = true;
    p->dragging = false;
    p->position = p->pressPosition = px;
    // Find every target before any handler runs: a handler may hide or destroy its object.
    p->upTarget = handlerOwner<PointerUpHandler>(hit);
    p->clickTarget = handlerOwner<PointerClickHandler>(hit);
    p->dragTarget = handlerOwner<DragHandler>(hit);
    if (auto* h = findHandler<PointerDownHandler>(hit)) {
        PointerEventData e = eventFor(fingerId, px, {0.f, 0.f}, px);
        e.pressTarget = hit;
        h->onPointerDown(e);
    }
    // True even when no handler took the press: a bare raycast target still counts as UI.
    return hit != nullptr;
}

void EventSystem::pointerMove(int fingerId, glm::vec2 px) {
    Pointer* p = find(fingerId);
    if (!p) return;
    const glm::vec2 delta = px - p->position;
    // Stored even without a drag handler, so the next delta covers just one move.
    p->position = px;
    DragHandler* h = liveHandler<DragHandler>(p->dragTarget);
    if (!h) return;
    const PointerEventData e = eventFor(fingerId, px, delta, p->pressPosition);
    if (!p->dragging) {
        p->dragging = true;
        h->onBeginDrag(e);
        // onBeginDrag may have hidden or destroyed the target, so the handler is looked up again
        // before onDrag.
        if (!(h = liveHandler<DragHandler>(p->dragTarget))) return;
    }
    h->onDrag(e);
}

void EventSystem::pointerUp(int fingerId, glm::vec2 px) {
    if (Pointer* p = find(fingerId)) release(*p, px, true);
}

void EventSystem::pointerCancel(int fingerId) {
    if (Pointer* p = find(fingerId)) release(*p, p->position, false);
}

void EventSystem::release(Pointer& p, glm::vec2 px, bool allowClick) {
    // Built before p.position is overwritten, as the delta needs the old position.
    const PointerEventData e = eventFor(p.id, px, px - p.position, p.pressPosition);
    p.position = px;
    p.down = false;
    // The targets are copied and the slot cleared before any handler runs, so a handler that asks
    // about this finger finds it lifted, or can start a new press in the slot without disturbing
    // this release.
    const Ref<GameObject> upTarget = p.upTarget, clickTarget = p.clickTarget, dragTarget = p.dragTarget;
    const bool dragging = p.dragging;
    p.upTarget.reset(), p.clickTarget.reset(), p.dragTarget.reset();
    p.dragging = false;

    if (auto* h = liveHandler<PointerUpHandler>(upTarget)) h->onPointerUp(e);
    if (dragging)
        if (auto* h = liveHandler<DragHandler>(dragTarget)) h->onEndDrag(e);
    if (!allowClick || !clickTarget) return;
    // Raycast again after the up and drag handlers. Press a button's label and lift on its
    // background: both climb to the same owner, so it clicks. Lift over a neighbour and the owners
    // differ, so nothing does.
    GameObject* owner = handlerOwner<PointerClickHandler>(raycast(px));
    if (!owner || owner != clickTarget.get()) return;
    auto* h = findHandler<PointerClickHandler>(owner);
    h->onPointerClick(e);
    // If the click left the field focused, record it here as well, which ends the previous field's
    // edit.
    if (auto* field = dynamic_cast<InputField*>(h); field && field->isFocused()) setFocus(field);
}

InputField* EventSystem::focusedField() const {
    InputField* f = focused_.get();
    // The stored field may have lost its focus by itself; it then no longer receives keys.
    return f && f->isFocused() ? f : nullptr;
}

void EventSystem::setFocus(InputField* field) {
    InputField* previous = focused_.get();
    if (previous == field) return;
    // Set before the two calls below, so code they trigger already sees the new field.
    focused_ = field;
    if (previous) previous->deactivate();
    if (field) field->activate();
}

void EventSystem::textInput(const std::string& utf8) {
    if (InputField* f = focusedField()) f->appendText(utf8);
}

void EventSystem::keyBackspace() {
    if (InputField* f = focusedField()) f->backspace();
}

void EventSystem::keyReturn() {
    if (focusedField()) setFocus(nullptr);
}

Button* EventSystem::findButtonByHandler(const std::string& name) {
    Button* found = nullptr;
    forEachObject([&](GameObject& obj) {
        // The walk cannot be cut short, so later objects are skipped once a button is found.
        if (found || !obj.activeInHierarchy()) return;
        for (Button* b : obj.getComponents<Button>())
            if (b->handler() == name && b->interactable() && b->isActiveAndEnabled()) {
                found = b;
                return;
            }
    });
    return found;
}

glm::vec2 EventSystem::screenCenterOf(GameObject& obj) {
    Rect rect;
    glm::mat3 toScreen;
    if (!RectTransform::resolve(obj.transform(), rect, toScreen)) return {-1.f, -1.f};
    // The third component of 1 makes the matrix apply its translation.
    return glm::vec2(toScreen * glm::vec3(rect.center(), 1.f));
}

std::string EventSystem::textOf(GameObject& obj) {
    // An input field answers even when its text is empty; Texts are consulted only without one.
    if (const auto* field = obj.getComponent<InputField>()) return field->text();
    if (const auto* text = obj.getComponent<Text>()) return text->text();
    if (const auto* text = obj.getComponentInChildren<Text>()) return text->text();
    return {};
}

}  // namespace engine::ui
