#pragma once
// The built-in sprites, drawn procedurally into one RGBA sheet: a solid white texel, rounded
// rectangles (9-sliced), a rounded outline, a circle, a ring for radial gauges, a soft shadow
// and a vertical gradient. Every sprite is white with coverage in alpha, so an Image's colour
// tints it, and the sheet keeps only the alpha, one byte a texel. Row 0 is the bottom of the
// sheet. The sheet is shared by every canvas; where each sprite lies is known at once, the
// texels are painted the first time something reads them, so a run that draws nothing never
// makes them.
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
    /// The alpha (0..255) of every texel, kWidth * kHeight bytes, bottom row first; the colour
    /// is white throughout. Painted on first use.
    const std::vector<std::uint8_t>& alpha() const;
    /// Alpha (0..255) of the texel at (x, y), bottom-left origin.
    std::uint8_t alphaAt(int x, int y) const { return alpha()[static_cast<std::size_t>(y * kWidth + x)]; }

private:
    SpriteSheet();
    void paint() const;

    mutable std::vector<std::uint8_t> alpha_;  // empty until first read
    std::array<Sprite, static_cast<std::size_t>(BuiltinSprite::Count)> sprites_{};
};

}  // namespace engine::ui
