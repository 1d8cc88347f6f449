#pragma once
// One face baked at one pixel size into a coverage bitmap (8 bits a texel), ready to upload
// as a single-channel texture. Holds printable ASCII, Latin-1, Latin Extended-A and the few
// symbols the game prints (dashes, quotes, bullet, ellipsis, euro, arrows, star, check).
// Bitmap row 0 is the top of the glyphs, so texture v runs downwards: a glyph's uvMin is
// its bottom-left corner and uvMax its top-right (uvMin.y > uvMax.y).
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine::ui {

class Font;

struct BakedGlyph {
    glm::vec2 uvMin{0.f}, uvMax{0.f};
    /// The glyph's bitmap corners relative to its pen position, in pixels, y up.
    glm::vec2 offsetMin{0.f}, offsetMax{0.f};
};

class GlyphAtlas {
public:
    /// Renders the glyph set of `font` at `pixelSize` (em size, 4..256); false when it cannot.
    bool bake(const Font& font, int pixelSize);

    /// The glyph for `cp`, or null when it is not in the set.
    const BakedGlyph* find(char32_t cp) const;
    int pixelSize() const { return pixelSize_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    int pixelSize_ = 0, width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::vector<char32_t> codes_;  // sorted, parallel to glyphs_
    std::vector<BakedGlyph> glyphs_;
    std::vector<std::int16_t> direct_;  // index into glyphs_ for code points below 0x180, -1 if absent
};

}  // namespace engine::ui
