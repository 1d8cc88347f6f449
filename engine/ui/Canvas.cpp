/*
 * Turns screen pixels into canvas units and settles which canvases are drawn, in what order. The
 * scale mode reduces the screen and reference sizes to one factor, and both the canvas size and
 * the canvas-to-screen matrix come from it. The draw walk in the header starts from that rect and
 * matrix and calls layoutChild at each step down. collectActive gathers the root canvases afresh
 * on each call.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine::ui {

void Canvas::setReferenceResolution(glm::vec2 r) {
    // Written as a negated test so that NaN is refused too; scaleFactor divides by both sides.
    if (!(r.x > 0.f && r.y > 0.f)) {
        logf("ui: canvas reference resolution {}x{} refused", r.x, r.y);
        return;
    }
    reference_ = r;
}

// NaN is caught first because clamping cannot be relied on to remove it.
void Canvas::setMatchWidthOrHeight(float m) { match_ = std::isnan(m) ? 0.5f : mathf::clamp01(m); }

void Canvas::setScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        logf("ui: screen size {}x{} refused", width, height);
        return;
    }
    screen_ = {width, height};
}

float Canvas::scaleFactor() const {
    const float sx = static_cast<float>(screen_.x) / reference_.x;
    const float sy = static_cast<float>(screen_.y) / reference_.y;
    // With a 2560x1080 screen and a 1280x720 reference, sx is 2 and sy 1.5: Expand gives 1.5, and
    // a match of 0.5 gives about 1.73, the geometric mean.
    switch (mode_) {
    case ScaleMode::Expand: return std::min(sx, sy);
    case ScaleMode::MatchWidthOrHeight: return std::exp2(std::lerp(std::log2(sx), std::log2(sy), match_));
    case ScaleMode::ConstantPixelSize: return 1.f;
    }
    return 1.f;
}

glm::vec2 Canvas::size() const { return glm::vec2(screen_) / scaleFactor(); }

glm::mat3 Canvas::canvasToScreen() const {
    const float s = scaleFactor();
    return glm::mat3(s, 0.f, 0.f, 0.f, s, 0.f, 0.f, 0.f, 1.f);
}

bool Canvas::isRoot() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootOf(const Transform& t) {
    Canvas* found = nullptr;
    // Does not stop at the first Canvas: the last one found is the outermost, which is the root.
    for (const Transform* p = &t; p; p = p->parent())
        if (auto* c = p->gameObject().getComponent<Canvas>()) found = c;
    return found;
}

void Canvas::layoutChild(const Transform& child, const Rect& parentRect, const glm::mat3& parentToScreen, Rect& rect,
                         glm::mat3& toScreen) {
    if (const auto* rt = child.gameObject().getComponent<RectTransform>()) {
        glm::mat3 toParent;
        rect = rt->layoutIn(parentRect, toParent);
        // The child's own matrix applies first, then the parent's, so nested offsets add up on the
        // way to the screen.
        toScreen = parentToScreen * toParent;
    } else {
        // A plain Transform adds no layout: its children are laid out in the rect of the nearest
        // object above.
        rect = parentRect;
        toScreen = parentToScreen;
    }
}

namespace {
void collectFrom(const Scene& scene, std::vector<Canvas*>& out) {
    for (const auto& obj : scene.objects()) {
        if (!obj->activeInHierarchy()) continue;
        if (auto* c = obj->getComponent<Canvas>(); c && c->isRoot()) out.push_back(c);
    }
}

// Insertion sort: stable, and unlike std::stable_sort it never allocates.
void sortBySortOrder(std::vector<Canvas*>& v) {
    for (std::size_t i = 1; i < v.size(); ++i) {
        Canvas* c = v[i];
        std::size_t j = i;
        // The strict comparison leaves equal orders as collected: a(1), b(0), c(1) becomes b, a,
        // c.
        while (j > 0 && v[j - 1]->sortOrder() > c->sortOrder()) {
            v[j] = v[j - 1];
            --j;
        }
        v[j] = c;
    }
}
}  // namespace

void Canvas::collectActive(std::vector<Canvas*>& out) {
    out.clear();
    if (!Engine::exists()) return;
    Engine& e = Engine::current();
    collectFrom(e.persistentScene(), out);
    // The active scene may be the persistent one; without this test its canvases would be listed
    // twice.
    if (&e.activeScene() != &e.persistentScene()) collectFrom(e.activeScene(), out);
    sortBySortOrder(out);
}

}  // namespace engine::ui
