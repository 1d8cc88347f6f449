#pragma once
// One face baked at one pixel size into a coverage bitmap (8 bits a texel), ready to upload
// as a single-channel texture. Holds printable ASCII and the few symbols the game prints
// (dashes, quotes, bullet, ellipsis, euro, arrows, star, check), and with GlyphSet::Latin
// Latin-1 and Latin Extended-A too: most texts are plain ASCII, and the accented letters
// would more than double every atlas. The bitmap is as tall as its glyphs need, no taller.
// Bitmap row 0 is the top of the glyphs, so texture v runs downwards: a glyph's uvMin is
// its bottom-left corner and uvMax its top-right (uvMin.y > uvMax.y).
#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::ui {

class Font;

struct BakedGlyph {
    glm::vec2 uvMin{0.f}, uvMax{0.f};
    /// The glyph's bitmap corners relative to its pen position, in pixels, y up.
    glm::vec2 offsetMin{0.f}, offsetMax{0.f};
};

/// Which code points an atlas holds.
enum class GlyphSet {
    Basic,  // printable ASCII and the symbols
    Latin,  // those and Latin-1, Latin Extended-A (U+00A0..U+017F)
};

class GlyphAtlas {
public:
    /// The widest halo an atlas bakes, in pixels.
    static constexpr float kMaxHalo = 16;

    /// Renders the glyph set of `font` at `pixelSize` (em size, 4..256); false when it cannot.
    /// With `haloRadius` > 0 (up to kMaxHalo) every glyph also gets its halo in the same
    /// bitmap: its coverage grown by that many pixels round about (as if the glyph were drawn
    /// shifted that far in every direction), so an outlined text draws its outline as one quad
    /// a glyph under the glyph itself.
    bool bake(const Font& font, int pixelSize, float haloRadius = 0, GlyphSet set = GlyphSet::Latin);
    /// The set that holds `cp` (Basic for code points outside every set).
    static GlyphSet setFor(char32_t cp);

    /// The glyph for `cp`, or null when it is not in the set.
    const BakedGlyph* find(char32_t cp) const;
    /// The halo of the glyph for `cp`; null when it is not in the set or nothing was baked.
    const BakedGlyph* findHalo(char32_t cp) const;
    GlyphSet set() const { return set_; }
    int pixelSize() const { return pixelSize_; }
    float haloRadius() const { return haloRadius_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// The bitmap, width() x height() bytes; empty after releasePixels().
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// Frees the bitmap (once it is uploaded, the GPU's copy is the one drawn); the glyphs
    /// and their texture coordinates stay.
    void releasePixels();

private:
    std::ptrdiff_t indexOf(char32_t cp) const;
    void bakeHalos(float radius);

    GlyphSet set_ = GlyphSet::Latin;
    int pixelSize_ = 0, width_ = 0, height_ = 0;
    float haloRadius_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::vector<char32_t> codes_;  // sorted, parallel to glyphs_
    std::vector<BakedGlyph> glyphs_;
    std::vector<BakedGlyph> halos_;     // parallel to glyphs_ when halos are baked
    std::vector<std::int16_t> direct_;  // index into glyphs_ for code points below 0x180, -1 if absent
};

}  // namespace engine::ui
