/*
 * Turns a float colour into one 32-bit vertex value.
 */
#include "engine/ui/UiVertex.h"

#include <algorithm>

namespace engine::ui {

std::uint32_t UiVertex::pack(const glm::vec4& c) {
    auto byte = [](float v) {
        // v == v fails only for NaN, which becomes 0. Adding 0.5 rounds: 0.5 gives 127.5 + 0.5 =
        // 128.
        const float f = std::clamp(v == v ? v : 0.f, 0.f, 1.f);
        return static_cast<std::uint32_t>(f * 255.f + 0.5f);
    };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

}  // namespace engine::ui
