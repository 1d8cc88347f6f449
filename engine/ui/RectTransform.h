#pragma once
// Where a UI element sits inside its parent's rect, in canvas units (1 unit = 1 pixel at the
// 1280x720 reference). It lives next to the object's Transform: scale comes from
// Transform::localScale (x, y) and rotation from the Transform's rotation about z; the
// Transform's position is not used.
//
// The anchors are fractions of the parent rect (0,0 bottom-left .. 1,1 top-right). When both
// anchors coincide the size is sizeDelta; when they differ the size is the anchored span plus
// sizeDelta. The pivot (fractions of this rect) sits at anchoredPosition from the anchors'
// reference point, and scaling and rotation happen about it. An object with no RectTransform
// inside a canvas fills its parent rect.
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace engine::ui {

class Canvas;

class RectTransform final : public Component {
public:
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    /// Canvas units from the anchors' reference point to the pivot.
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    /// Canvas units added to the anchored span (the size itself when the anchors coincide).
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(glm::vec2 a) { anchorMin_ = a; }
    void setAnchorMax(glm::vec2 a) { anchorMax_ = a; }
    void setAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    /// Both anchors and the pivot at `p` (a point anchor: top-left is {0, 1}).
    void setAnchorsAndPivot(glm::vec2 p) { anchorMin_ = anchorMax_ = pivot_ = p; }
    void setPivot(glm::vec2 p) { pivot_ = p; }
    void setAnchoredPosition(glm::vec2 p) { anchoredPosition_ = p; }
    void setSizeDelta(glm::vec2 s) { sizeDelta_ = s; }
    /// Fills the parent rect, inset by `inset` canvas units on every side.
    void stretch(float inset = 0.f);

    /// This rect given the parent's rect (both in local units, relative to their pivots);
    /// `toParent` receives the matrix from this rect's local units to the parent's.
    Rect layoutIn(const Rect& parentRect, glm::mat3& toParent) const;

    /// The local rect, relative to the pivot, in canvas units (computed from the parent chain).
    Rect rect() const;
    /// Local units -> screen pixels (origin bottom-left).
    glm::mat3 localToScreen() const;
    /// The bounding box of this rect on screen, in pixels.
    Rect screenRect() const;
    /// The centre of this rect on screen, in pixels.
    glm::vec2 screenCenter() const;
    /// Screen pixels -> local units; false when the rect is degenerate (zero scale).
    bool screenToLocal(glm::vec2 px, glm::vec2& local) const;
    bool containsScreenPoint(glm::vec2 px) const;

    /// Rect and local->screen matrix of any transform under a canvas (with or without a
    /// RectTransform); false when it is not under a canvas.
    static bool resolve(const Transform& t, Rect& rect, glm::mat3& toScreen);
    /// Screen bounding box of a local rect under a matrix.
    static Rect boundsOnScreen(const Rect& local, const glm::mat3& toScreen);

private:
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.f};
    glm::vec2 sizeDelta_{100.f};
};

}  // namespace engine::ui
