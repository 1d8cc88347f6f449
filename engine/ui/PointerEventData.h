#pragma once
// One pointer (a finger, or the mouse as finger 0) as pointer handlers see it.
// Positions are screen pixels with the origin at the bottom left.
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
    int fingerId = 0;
    glm::vec2 position{0.f};            // now, px
    glm::vec2 delta{0.f};               // since the previous event of this pointer, px
    glm::vec2 pressPosition{0.f};       // where it went down, px
    GameObject* pressTarget = nullptr;  // the graphic's object hit at pointer down (this call only)
};

}  // namespace engine::ui
