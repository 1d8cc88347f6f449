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

// How much of a pixel a sprite covers (0..1), given the pixel centre relative to the sprite's
// centre and the sprite's half size.
using Coverage = float (*)(glm::vec2 p, glm::vec2 half);

constexpr float kOutlineWidth = 4.f;

struct Region {
    BuiltinSprite sprite;
    int x, y, w, h;
    float border;  // 9-slice border on every side, sprite pixels
    Coverage coverage;
};

const Region kRegions[] = {
    {BuiltinSprite::White, 0, 0, 8, 8, 0.f, [](glm::vec2, glm::vec2) { return 1.f; }},
    {BuiltinSprite::RoundedLarge, 16, 0, 96, 96, 32.f,
     [](glm::vec2 p, glm::vec2 half) { return edgeCoverage(roundedBoxDistance(p, half, 32.f)); }},
    {BuiltinSprite::Outline, 120, 0, 96, 96, 32.f,
     [](glm::vec2 p, glm::vec2 half) {
         const float d = roundedBoxDistance(p, half, 32.f);
         return std::min(edgeCoverage(d), edgeCoverage(-d - kOutlineWidth));
     }},
    {BuiltinSprite::RoundedSmall, 224, 0, 48, 48, 16.f,
     [](glm::vec2 p, glm::vec2 half) { return edgeCoverage(roundedBoxDistance(p, half, 16.f)); }},
    {BuiltinSprite::Circle, 280, 0, 128, 128, 0.f,
     [](glm::vec2 p, glm::vec2 half) { return edgeCoverage(glm::length(p) - half.x); }},
    {BuiltinSprite::Gradient, 416, 0, 16, 128, 0.f,
     [](glm::vec2 p, glm::vec2 half) { return (p.y + half.y) / (2.f * half.y); }},
    {BuiltinSprite::Ring, 0, 136, 128, 128, 0.f,
     [](glm::vec2 p, glm::vec2 half) {
         const float r = glm::length(p);
         return std::min(edgeCoverage(r - half.x), edgeCoverage(half.x - 18.f - r));
     }},
    {BuiltinSprite::SoftShadow, 136, 136, 128, 128, 56.f,
     [](glm::vec2 p, glm::vec2 half) {
         const float d = roundedBoxDistance(p, half - glm::vec2(SpriteSheet::kShadowSpread), 24.f);
         if (d <= 0.f) return 1.f;
         const float sigma = SpriteSheet::kShadowSpread / 2.8f;
         return std::exp(-(d * d) / (2.f * sigma * sigma));
     }},
};
}  // namespace

const SpriteSheet& SpriteSheet::builtin() {
    static const SpriteSheet sheet;
    return sheet;
}

SpriteSheet::SpriteSheet() {
    for (const Region& r : kRegions) {
        Sprite& sp = sprites_[static_cast<std::size_t>(r.sprite)];
        sp.texture = UiTexture{UiTexture::Kind::SpriteSheet, 0};
        sp.uvMin = {static_cast<float>(r.x) / kWidth, static_cast<float>(r.y) / kHeight};
        sp.uvMax = {static_cast<float>(r.x + r.w) / kWidth, static_cast<float>(r.y + r.h) / kHeight};
        sp.size = {static_cast<float>(r.w), static_cast<float>(r.h)};
        sp.border = glm::vec4(r.border);
    }
    // Sample only the middle of the white block so filtering never reaches its neighbours.
    Sprite& white = sprites_[static_cast<std::size_t>(BuiltinSprite::White)];
    white.uvMin = {3.f / kWidth, 3.f / kHeight};
    white.uvMax = {5.f / kWidth, 5.f / kHeight};
    // The line, its anti-aliased rim, and a texel more that filtering may reach.
    sprites_[static_cast<std::size_t>(BuiltinSprite::Outline)].band = kOutlineWidth + 2.f;
}

const std::vector<std::uint8_t>& SpriteSheet::alpha() const {
    if (alpha_.empty()) paint();
    return alpha_;
}

void SpriteSheet::paint() const {
    // Clear between the sprites; being white throughout, filtering at a sprite's edge never
    // darkens it.
    alpha_.assign(static_cast<std::size_t>(kWidth * kHeight), 0);
    for (const Region& r : kRegions)
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                // Pixel centre relative to the region's centre.
                const glm::vec2 p(static_cast<float>(x) + 0.5f - static_cast<float>(r.w) * 0.5f,
                                  static_cast<float>(y) + 0.5f - static_cast<float>(r.h) * 0.5f);
                const float a = std::clamp(r.coverage(p, glm::vec2(r.w, r.h) * 0.5f), 0.f, 1.f);
                alpha_[static_cast<std::size_t>((r.y + y) * kWidth + r.x + x)] =
                    static_cast<std::uint8_t>(a * 255.f + 0.5f);
            }
}

}  // namespace engine::ui
