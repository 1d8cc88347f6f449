#pragma once
// Base of everything a canvas draws (Image, Text). A graphic fills its object's rect. Its
// drawn colour is colour x tint: the colour is the element's own (fades animate its alpha),
// the tint belongs to whoever shows state through it (a Button's pressed and disabled tints).
// A raycast target takes pointer events; a disabled graphic neither draws nor takes them.
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

namespace engine::ui {

struct UiDrawContext;

class Graphic : public Component {
public:
    /// RGBA, 0..1, straight alpha.
    glm::vec4 color() const { return color_; }
    void setColor(const glm::vec4& c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    glm::vec4 tint() const { return tint_; }
    void setTint(const glm::vec4& t) { tint_ = t; }
    glm::vec4 drawColor() const { return color_ * tint_; }

    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool r) { raycastTarget_ = r; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }

    /// Adds this graphic's triangles for its local rect, mapped to screen pixels by `toScreen`.
    virtual void appendMesh(UiDrawContext& ctx, const Rect& rect, const glm::mat3& toScreen) = 0;

private:
    glm::vec4 color_{1.f};
    glm::vec4 tint_{1.f};
    bool raycastTarget_ = true;
    bool enabled_ = true;
};

}  // namespace engine::ui
