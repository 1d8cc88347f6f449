/*
 * Turns anchors, pivot and offsets into a local rect and a matrix to screen pixels. resolve climbs
 * the parents to the root canvas, then applies layoutIn at each level on the way back down. The
 * public queries each call it afresh, so nothing is cached and a result reflects the hierarchy at
 * that moment. Each query picks its own fallback for an object with no root canvas above it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
glm::vec2 apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.f)); }

// Scale and rotation about z of a transform as a 2D matrix about the pivot.
glm::mat3 scaleRotation(const Transform& t) {
    // Rotating the unit axes and dropping their z gives the 2D columns, so a tilt about x or y
    // appears as foreshortening.
    const glm::quat q = t.localRotation();
    const glm::vec3 s = t.localScale();
    const glm::vec3 ax = q * glm::vec3(1.f, 0.f, 0.f);
    const glm::vec3 ay = q * glm::vec3(0.f, 1.f, 0.f);
    return glm::mat3(glm::vec3(glm::vec2(ax) * s.x, 0.f), glm::vec3(glm::vec2(ay) * s.y, 0.f),
                     glm::vec3(0.f, 0.f, 1.f));
}
}  // namespace

void RectTransform::stretch(float inset) {
    anchorMin_ = {0.f, 0.f};
    anchorMax_ = {1.f, 1.f};
    pivot_ = {0.5f, 0.5f};
    anchoredPosition_ = {0.f, 0.f};
    // The inset comes off both sides: 10 in a parent 200 wide gives a width of 180, centred at
    // 100, so it spans 10 to 190.
    sizeDelta_ = {-2.f * inset, -2.f * inset};
}

Rect RectTransform::layoutIn(const Rect& parentRect, glm::mat3& toParent) const {
    const glm::vec2 lo = parentRect.min + anchorMin_ * parentRect.size;
    const glm::vec2 hi = parentRect.min + anchorMax_ * parentRect.size;
    const glm::vec2 size = (hi - lo) + sizeDelta_;
    // With both anchors at the middle of a 200 wide parent starting at 0, an offset of 10, pivot 0
    // and sizeDelta 50, the pivot lands at 110 and the rect spans 110 to 160.
    const glm::vec2 pivotInParent = lo + (hi - lo) * pivot_ + anchoredPosition_;
    glm::mat3 m = scaleRotation(transform());
    m[2] = glm::vec3(pivotInParent, 1.f);
    toParent = m;
    // The local origin is the pivot, so scale and rotation act about it.
    return Rect{-pivot_ * size, size};
}

// Returns false, leaving both outputs unwritten, when no root canvas is found. A canvas that is
// not the root is laid out like any other object.
bool RectTransform::resolve(const Transform& t, Rect& rect, glm::mat3& toScreen) {
    const GameObject& obj = t.gameObject();
    if (const auto* canvas = obj.getComponent<Canvas>(); canvas && canvas->isRoot()) {
        rect = canvas->rect();
        toScreen = canvas->canvasToScreen();
        return true;
    }
    if (!t.parent()) return false;
    Rect parentRect;
    glm::mat3 parentToScreen;
    if (!resolve(*t.parent(), parentRect, parentToScreen)) return false;
    if (const auto* rt = obj.getComponent<RectTransform>()) {
        glm::mat3 toParent;
        rect = rt->layoutIn(parentRect, toParent);
        toScreen = parentToScreen * toParent;
    } else {
        // Without a RectTransform the parent's space passes through unchanged, and this object's
        // own scale and rotation are ignored.
        rect = parentRect;
        toScreen = parentToScreen;
    }
    return true;
}

Rect RectTransform::boundsOnScreen(const Rect& local, const glm::mat3& toScreen) {
    const glm::vec2 corners[4] = {apply(toScreen, local.min), apply(toScreen, {local.max().x, local.min.y}),
                                  apply(toScreen, local.max()), apply(toScreen, {local.min.x, local.max().y})};
    // A turned rect can have any corner outermost, so all four are compared.
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const auto& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect{lo, hi - lo};
}

Rect RectTransform::rect() const {
    Rect r;
    glm::mat3 m;
    if (!resolve(transform(), r, m)) {
        glm::mat3 ignored;
        // Against an empty parent the anchors add nothing, and the size is just sizeDelta_.
        return layoutIn(Rect{}, ignored);
    }
    return r;
}

glm::mat3 RectTransform::localToScreen() const {
    Rect r;
    glm::mat3 m(1.f);
    resolve(transform(), r, m);
    return m;
}

Rect RectTransform::screenRect() const {
    Rect r;
    glm::mat3 m(1.f);
    if (!resolve(transform(), r, m)) return Rect{};
    return boundsOnScreen(r, m);
}

glm::vec2 RectTransform::screenCenter() const {
    Rect r;
    glm::mat3 m(1.f);
    if (!resolve(transform(), r, m)) return glm::vec2(0.f);
    return apply(m, r.center());
}

bool RectTransform::screenToLocal(glm::vec2 px, glm::vec2& local) const {
    const glm::mat3 m = localToScreen();
    // A zero scale flattens the matrix and leaves no inverse; local is then untouched.
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;
    local = apply(glm::inverse(m), px);
    return true;
}

bool RectTransform::containsScreenPoint(glm::vec2 px) const {
    Rect r;
    glm::mat3 m;
    // The order matters: m holds a usable value only once resolve has succeeded.
    if (!resolve(transform(), r, m) || std::abs(glm::determinant(m)) < 1e-12f) return false;
    // Testing in local space follows a turned rect exactly, where its screen bounds would take in
    // the empty corners.
    return r.contains(apply(glm::inverse(m), px));
}

}  // namespace engine::ui
