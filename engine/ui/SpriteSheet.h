#pragma once
// The built-in sprites, drawn procedurally into one RGBA sheet at first use: a solid white
// texel, rounded rectangles (9-sliced), a rounded outline, a circle, a ring for radial
// gauges, a soft shadow and a vertical gradient. Every sprite is white with coverage in
// alpha, so an Image's colour tints it. Row 0 of the pixels is the bottom of the sheet.
// The sheet is immutable once built and shared by every canvas.
#include "engine/ui/Sprite.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine::ui {

enum class BuiltinSprite {
    White,         // solid; what an Image without a sprite draws
    RoundedLarge,  // rounded rectangle, corner radius 32 px, 9-slice borders 32
    RoundedSmall,  // corner radius 16 px, borders 16
    Outline,       // 4 px rounded outline, corner radius 32 px, borders 32
    Circle,        // 128 px disc
    Ring,          // 128 px ring, 18 px thick
    SoftShadow,    // blurred rounded rectangle; spread 28 px around a radius-24 core, borders 56
    Gradient,      // vertical: opaque at the top, clear at the bottom
    Count
};

class SpriteSheet {
public:
    static constexpr int kWidth = 512;
    static constexpr int kHeight = 512;
    /// How far SoftShadow's blur reaches past the shape it shadows, in sprite pixels.
    static constexpr float kShadowSpread = 28.f;

    /// The shared sheet, built on first use.
    static const SpriteSheet& builtin();

    const Sprite& sprite(BuiltinSprite s) const { return sprites_[static_cast<std::size_t>(s)]; }
    /// RGBA8 pixels, kWidth * kHeight * 4 bytes, bottom row first.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// Alpha (0..255) of the texel at (x, y), bottom-left origin.
    std::uint8_t alphaAt(int x, int y) const { return pixels_[static_cast<std::size_t>((y * kWidth + x) * 4 + 3)]; }

private:
    SpriteSheet();
    template <typename Coverage>
    void paint(BuiltinSprite s, int x, int y, int w, int h, glm::vec4 border, Coverage&& coverage);

    std::vector<std::uint8_t> pixels_;
    std::array<Sprite, static_cast<std::size_t>(BuiltinSprite::Count)> sprites_{};
};

}  // namespace engine::ui
