#pragma once
// A region of a texture with optional 9-slice borders, as an Image draws it.
#include "engine/ui/UiTexture.h"

#include <glm/glm.hpp>

namespace engine::ui {

struct Sprite {
    UiTexture texture;
    glm::vec2 uvMin{0.f};  // bottom-left texture coordinate
    glm::vec2 uvMax{1.f};  // top-right texture coordinate
    glm::vec2 size{1.f};   // pixels of the region
    /// 9-slice borders in pixels of the region: left, bottom, right, top.
    glm::vec4 border{0.f};
    /// For a hollow sprite (a frame drawn without its centre): how many pixels in from the
    /// outside its sides hold anything; the rest of each border is clear, and an Image drawn
    /// without its centre leaves it out. 0: the whole border.
    float band = 0.f;

    bool hasBorder() const { return border.x > 0.f || border.y > 0.f || border.z > 0.f || border.w > 0.f; }
};

}  // namespace engine::ui
