// Glyph atlases with halos: an outlined text draws its outline from the glyph's halo, one quad
// a glyph, instead of eight shifted copies.
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/GlyphAtlasCache.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::ui::BakedGlyph;
using engine::ui::Font;
using engine::ui::FontStyle;
using engine::ui::GlyphAtlas;

// The widest run of strong coverage across the middle row of a glyph's bitmap, in texels.
int widestRun(const GlyphAtlas& atlas, const BakedGlyph& g) {
    const int w = atlas.width(), h = atlas.height();
    const int x0 = static_cast<int>(std::lround(g.uvMin.x * static_cast<float>(w)));
    const int x1 = static_cast<int>(std::lround(g.uvMax.x * static_cast<float>(w)));
    const int y = static_cast<int>(std::lround((g.uvMin.y + g.uvMax.y) * 0.5f * static_cast<float>(h)));
    int best = 0, run = 0;
    for (int x = x0; x < x1; ++x) {
        run = atlas.pixels()[static_cast<std::size_t>(y * w + x)] >= 128 ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

TEST(GlyphAtlas, AHaloIsTheGlyphGrownByItsRadiusOnEverySide) {
    const Font* font = Font::get(FontStyle::Bold);
    if (!font) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    GlyphAtlas plain, haloed;
    ASSERT_TRUE(plain.bake(*font, 48));
    ASSERT_TRUE(haloed.bake(*font, 48, 3.f));
    EXPECT_EQ(plain.findHalo(U'I'), nullptr);
    const BakedGlyph* stem = haloed.find(U'I');
    const BakedGlyph* halo = haloed.findHalo(U'I');
    ASSERT_TRUE(stem && halo);
    // The glyph itself is unchanged by the halos baked beside it.
    EXPECT_EQ(widestRun(haloed, *stem), widestRun(plain, *plain.find(U'I')));
    EXPECT_NEAR(widestRun(haloed, *halo), widestRun(haloed, *stem) + 2 * 3, 1);
    // The halo's quad lies round the glyph's, centred on it.
    EXPECT_NEAR((halo->offsetMin.x + halo->offsetMax.x) / 2, (stem->offsetMin.x + stem->offsetMax.x) / 2, 1e-4f);
    EXPECT_GT(halo->offsetMax.y - halo->offsetMin.y, stem->offsetMax.y - stem->offsetMin.y + 6.f);
    EXPECT_FALSE(haloed.bake(*font, 48, GlyphAtlas::kMaxHalo + 1));
    EXPECT_FALSE(haloed.bake(*font, 48, std::nanf("")));
}

TEST(GlyphAtlasCache, KeepsOneAtlasPerHaloWidthToTheQuarterPixel) {
    if (!Font::get(FontStyle::Bold)) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    engine::ui::GlyphAtlasCache cache;
    std::uint32_t a = 0, b = 0, c = 0;
    cache.get(FontStyle::Bold, 30, a, 1.6f);
    cache.get(FontStyle::Bold, 30, b, 1.62f);
    cache.get(FontStyle::Bold, 30, c, 0.f);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_FLOAT_EQ(cache.atlasInSlot(a)->haloRadius(), 1.5f);
}

TEST(GlyphAtlasCache, PlainTextsShareASmallAtlasUntilALatinLetterAsksForTheFullOne) {
    if (!Font::get(FontStyle::Bold)) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    engine::ui::GlyphAtlasCache cache;
    std::uint32_t plain = 0, latin = 0, after = 0;
    const GlyphAtlas* basic = cache.get(FontStyle::Bold, 40, plain, 2.f);
    ASSERT_TRUE(basic);
    EXPECT_TRUE(basic->find(U'Z') && basic->find(U'\u2014'));
    EXPECT_EQ(basic->find(U'\u00E9'), nullptr);
    const GlyphAtlas* full = cache.get(FontStyle::Bold, 40, latin, 2.f, GlyphAtlas::setFor(U'\u00E9'));
    ASSERT_TRUE(full);
    EXPECT_NE(plain, latin);  // baked beside the basic one, which this frame may still draw
    EXPECT_TRUE(full->find(U'\u00E9') && full->findHalo(U'\u0141') && full->find(U'Z'));
    EXPECT_LT(basic->width() * basic->height(), full->width() * full->height());
    cache.get(FontStyle::Bold, 40, after, 2.f);
    EXPECT_EQ(after, latin);  // from then on the full atlas serves plain texts too

    // Once uploaded the bitmap goes; the glyphs and their places stay.
    const BakedGlyph before = *full->find(U'Q');
    cache.releasePixels(latin);
    EXPECT_TRUE(full->pixels().empty());
    EXPECT_EQ(full->find(U'Q')->uvMin, before.uvMin);
}

}  // namespace
