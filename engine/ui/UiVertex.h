#pragma once
// One vertex of UI geometry: screen pixels (origin bottom-left), texture coordinate and a
// packed RGBA colour (8 bits a channel, straight alpha).
#include <glm/glm.hpp>

#include <cstdint>

namespace engine::ui {

struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    std::uint32_t rgba;

    /// Packs a 0..1 colour (clamped) into bytes R, G, B, A in memory order.
    static std::uint32_t pack(const glm::vec4& c);
};

}  // namespace engine::ui
