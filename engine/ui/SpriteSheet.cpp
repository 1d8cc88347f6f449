#include "engine/ui/SpriteSheet.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
// Signed distance from p to a rounded box centred at the origin (negative inside).
float roundedBoxDistance(glm::vec2 p, glm::vec2 halfSize, float radius) {
    const glm::vec2 q = glm::abs(p) - (halfSize - glm::vec2(radius));
    return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

// Anti-aliased coverage of a pixel whose centre lies `d` pixels from an edge.
float edgeCoverage(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }
}  // namespace

const SpriteSheet& SpriteSheet::builtin() {
    static const SpriteSheet sheet;
    return sheet;
}

template <typename Coverage>
void SpriteSheet::paint(BuiltinSprite s, int x0, int y0, int w, int h, glm::vec4 border, Coverage&& coverage) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Pixel centre relative to the region's centre.
            const glm::vec2 p(static_cast<float>(x) + 0.5f - static_cast<float>(w) * 0.5f,
                              static_cast<float>(y) + 0.5f - static_cast<float>(h) * 0.5f);
            const float a = std::clamp(coverage(p, glm::vec2(w, h) * 0.5f), 0.f, 1.f);
            pixels_[static_cast<std::size_t>(((y0 + y) * kWidth + x0 + x) * 4 + 3)] =
                static_cast<std::uint8_t>(a * 255.f + 0.5f);
        }
    }
    Sprite& sp = sprites_[static_cast<std::size_t>(s)];
    sp.texture = UiTexture{UiTexture::Kind::SpriteSheet, 0};
    sp.uvMin = {static_cast<float>(x0) / kWidth, static_cast<float>(y0) / kHeight};
    sp.uvMax = {static_cast<float>(x0 + w) / kWidth, static_cast<float>(y0 + h) / kHeight};
    sp.size = {static_cast<float>(w), static_cast<float>(h)};
    sp.border = border;
}

SpriteSheet::SpriteSheet() : pixels_(static_cast<std::size_t>(kWidth * kHeight * 4), 255) {
    // White everywhere with zero alpha, so filtering at a sprite's edge never darkens it.
    for (std::size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 0;

    paint(BuiltinSprite::White, 0, 0, 8, 8, {}, [](glm::vec2, glm::vec2) { return 1.f; });
    // Sample only the middle of the white block so filtering never reaches its neighbours.
    Sprite& white = sprites_[static_cast<std::size_t>(BuiltinSprite::White)];
    white.uvMin = {3.f / kWidth, 3.f / kHeight};
    white.uvMax = {5.f / kWidth, 5.f / kHeight};

    paint(BuiltinSprite::RoundedLarge, 16, 0, 96, 96, glm::vec4(32.f),
          [](glm::vec2 p, glm::vec2 half) { return edgeCoverage(roundedBoxDistance(p, half, 32.f)); });
    constexpr float kOutlineWidth = 4.f;
    paint(BuiltinSprite::Outline, 120, 0, 96, 96, glm::vec4(32.f), [](glm::vec2 p, glm::vec2 half) {
        const float d = roundedBoxDistance(p, half, 32.f);
        return std::min(edgeCoverage(d), edgeCoverage(-d - kOutlineWidth));
    });
    // The line, its anti-aliased rim, and a texel more that filtering may reach.
    sprites_[static_cast<std::size_t>(BuiltinSprite::Outline)].band = kOutlineWidth + 2.f;
    paint(BuiltinSprite::RoundedSmall, 224, 0, 48, 48, glm::vec4(16.f),
          [](glm::vec2 p, glm::vec2 half) { return edgeCoverage(roundedBoxDistance(p, half, 16.f)); });
    paint(BuiltinSprite::Circle, 280, 0, 128, 128, {},
          [](glm::vec2 p, glm::vec2 half) { return edgeCoverage(glm::length(p) - half.x); });
    paint(BuiltinSprite::Gradient, 416, 0, 16, 128, {},
          [](glm::vec2 p, glm::vec2 half) { return (p.y + half.y) / (2.f * half.y); });
    paint(BuiltinSprite::Ring, 0, 136, 128, 128, {}, [](glm::vec2 p, glm::vec2 half) {
        const float r = glm::length(p);
        return std::min(edgeCoverage(r - half.x), edgeCoverage(half.x - 18.f - r));
    });
    paint(BuiltinSprite::SoftShadow, 136, 136, 128, 128, glm::vec4(56.f), [](glm::vec2 p, glm::vec2 half) {
        const float d = roundedBoxDistance(p, half - glm::vec2(kShadowSpread), 24.f);
        if (d <= 0.f) return 1.f;
        const float sigma = kShadowSpread / 2.8f;
        return std::exp(-(d * d) / (2.f * sigma * sigma));
    });
}

}  // namespace engine::ui
