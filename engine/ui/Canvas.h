#pragma once
// The root of a UI tree. Its RectTransform children are laid out in canvas units: the
// reference resolution (1280x720) scaled to the screen. Canvases on live objects are drawn
// after the 3D pass in sort order (lower first; equal orders in creation order, persistent
// scene first); within one canvas parents draw before children and siblings in order, so
// the last one drawn is the topmost for pointer events.
//
// Scaling: Expand (the default) picks the scale that keeps the whole reference area on
// screen, so a 21:9 phone gets a wider canvas (1680x720) and a 4:3 tablet a taller one
// (1280x960); anything anchored to an edge follows that edge and nothing designed for
// 1280x720 is ever cut off. MatchWidthOrHeight blends width and height matching
// logarithmically (0 = width, 1 = height); ConstantPixelSize uses scale 1.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine::ui {

enum class ScaleMode { Expand, MatchWidthOrHeight, ConstantPixelSize };

class Canvas final : public Component {
public:
    glm::vec2 referenceResolution() const { return reference_; }
    /// Canvas units of the design; both sides > 0 (else refused).
    void setReferenceResolution(glm::vec2 r);
    ScaleMode scaleMode() const { return mode_; }
    void setScaleMode(ScaleMode m) { mode_ = m; }
    /// 0 matches width, 1 matches height (MatchWidthOrHeight only); clamped to 0..1.
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m);
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

    /// The screen (or window drawable) in pixels; both sides > 0 (else refused, one log line).
    void setScreenSize(int width, int height);
    glm::ivec2 screenSize() const { return screen_; }
    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// The canvas in canvas units: screen size / scale factor.
    glm::vec2 size() const;
    /// The canvas rect in its own units, bottom-left at the origin.
    Rect rect() const { return Rect{{0.f, 0.f}, size()}; }
    /// Canvas units -> screen pixels (origin bottom-left).
    glm::mat3 canvasToScreen() const;

    /// True when no ancestor carries a Canvas (nested canvases lay out as plain rects).
    bool isRoot() const;
    /// Root canvases of live objects in the engine's scenes, in drawing order. Reuses `out`.
    static void collectActive(std::vector<Canvas*>& out);
    /// The root canvas above (or on) this transform, or null.
    static Canvas* rootOf(const Transform& t);

    /// Calls fn(GameObject&, const Rect& localRect, const glm::mat3& toScreen) for this
    /// canvas's object and every active descendant, in drawing order (parents first,
    /// siblings in order). fn must not change the hierarchy.
    template <typename Fn>
    void forEachInDrawOrder(Fn&& fn) const {
        visit(transform(), rect(), canvasToScreen(), fn);
    }

private:
    template <typename Fn>
    static void visit(Transform& t, const Rect& rect, const glm::mat3& toScreen, Fn& fn) {
        fn(t.gameObject(), rect, toScreen);
        for (Transform* child : t.children()) {
            if (!child->gameObject().activeSelf()) continue;
            Rect childRect;
            glm::mat3 childToScreen;
            layoutChild(*child, rect, toScreen, childRect, childToScreen);
            visit(*child, childRect, childToScreen, fn);
        }
    }
    static void layoutChild(const Transform& child, const Rect& parentRect, const glm::mat3& parentToScreen, Rect& rect,
                            glm::mat3& toScreen);

    glm::vec2 reference_{1280.f, 720.f};
    ScaleMode mode_ = ScaleMode::Expand;
    float match_ = 0.5f;
    int sortOrder_ = 0;
    glm::ivec2 screen_{1280, 720};
};

}  // namespace engine::ui
