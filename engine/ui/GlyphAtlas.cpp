/*
 * Rasterises a fixed set of characters into one bitmap and records where each landed. bake()
 * retries pack() with a growing bitmap, trims the unused rows, turns the packer's boxes into
 * texture coordinates and pen offsets, and lets bakeHalos() append the grown copies below. codes_,
 * glyphs_ and halos_ share one index, which indexOf() finds for both lookups. The halo pass reads
 * the finished bitmap and glyph coordinates, so it has to come last, and before releasePixels().
 */
#include "engine/ui/GlyphAtlas.h"

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

#include "stb_truetype.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::ui {

namespace {
struct CodeRange {
    char32_t first, last;
};
constexpr std::array<CodeRange, 11> kRanges{{
    {0x20, 0x7E},
    {0xA0, 0x17F},
    {0x2013, 0x2014},
    {0x2018, 0x201E},
    {0x2022, 0x2022},
    {0x2026, 0x2026},
    {0x20AC, 0x20AC},
    {0x2190, 0x2193},
    {0x2605, 0x2606},
    {0x2713, 0x2714},
    {0x25B2, 0x25BC},
}};
// One past the end of the Latin range, so ASCII and all accented letters are found by a plain
// table read.
constexpr char32_t kDirectLimit = 0x180;
constexpr CodeRange kLatin{0xA0, 0x17F};  // in kRanges, and only in GlyphSet::Latin's

// Ranges are told apart by their first code point alone, so kLatin.first has to equal the start of
// its entry in kRanges; otherwise Basic atlases would take in the accented letters.
bool inSet(const CodeRange& r, GlyphSet set) { return set == GlyphSet::Latin || r.first != kLatin.first; }

// Packs the set's ranges into a w x h bitmap; false when they do not fit.
bool pack(const Font& font, int px, GlyphSet set, int w, int h, std::vector<std::uint8_t>& pixels,
          std::vector<stbtt_packedchar>& out, std::vector<char32_t>& codes) {
    // Each attempt starts from a blank bitmap of the new size; nothing carries over from one that
    // did not fit.
    pixels.assign(static_cast<std::size_t>(w * h), 0);
    stbtt_pack_context ctx;
    // Stride 0 means tightly packed rows, and the padding of 1 keeps a blank texel between glyphs
    // so that filtered sampling does not pick up a neighbour.
    if (!stbtt_PackBegin(&ctx, pixels.data(), w, h, 0, 1, nullptr)) return false;
    stbtt_PackSetOversampling(&ctx, 1, 1);
    std::vector<stbtt_packedchar> chars;
    std::vector<stbtt_pack_range> ranges;
    std::size_t total = 0;
    for (const auto& r : kRanges)
        if (inSet(r, set)) total += r.last - r.first + 1;
    // Sized in full before the ranges are built, because each range keeps a pointer into this
    // vector and a later reallocation would leave it dangling. Basic needs 126 entries, Latin 224
    // more.
    chars.resize(total);
    std::size_t at = 0;
    for (const auto& r : kRanges) {
        if (!inSet(r, set)) continue;
        stbtt_pack_range pr{};
        // The macro makes the packer treat the size as an em size, the same scaling as
        // Font::scaleFor, so glyphs and layout metrics agree.
        pr.font_size = STBTT_POINT_SIZE(static_cast<float>(px));
        pr.first_unicode_codepoint_in_range = static_cast<int>(r.first);
        pr.num_chars = static_cast<int>(r.last - r.first + 1);
        pr.chardata_for_range = chars.data() + at;
        ranges.push_back(pr);
        at += static_cast<std::size_t>(pr.num_chars);
    }
    const int ok = stbtt_PackFontRanges(&ctx, font.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&ctx);
    if (!ok) return false;
    out.clear();
    codes.clear();
    at = 0;
    for (const auto& r : kRanges) {
        if (!inSet(r, set)) continue;
        for (char32_t cp = r.first; cp <= r.last; ++cp, ++at) {
            // Characters the face lacks are dropped, so find() returns null for them instead of a
            // missing-glyph box; the space is kept regardless. The loop header still advances
            // `at`, which keeps chars in step with cp.
            if (cp != U' ' && !font.hasGlyph(cp)) continue;
            out.push_back(chars[at]);
            codes.push_back(cp);
        }
    }
    return true;
}

// The rows below the lowest glyph hold nothing: the bitmap ends there.
int usedHeight(const std::vector<stbtt_packedchar>& packed, int h) {
    // Starting at 1 keeps the height above zero even with no glyphs, and the extra row leaves a
    // blank line under the lowest one.
    int used = 1;
    for (const stbtt_packedchar& c : packed) used = std::max(used, static_cast<int>(c.y1) + 1);
    return std::min(used, h);
}
}  // namespace

GlyphSet GlyphAtlas::setFor(char32_t cp) {
    return cp >= kLatin.first && cp <= kLatin.last ? GlyphSet::Latin : GlyphSet::Basic;
}

bool GlyphAtlas::bake(const Font& font, int pixelSize, float haloRadius, GlyphSet set) {
    // The halo test is written as a negated range so that NaN, which fails every comparison, is
    // refused too.
    if (pixelSize < 4 || pixelSize > 256 || !(haloRadius >= 0 && haloRadius <= kMaxHalo)) {
        logf("ui: glyph size {} px with a {} px halo refused", pixelSize, haloRadius);
        return false;
    }
    std::vector<stbtt_packedchar> packed;
    int w = 256, h = 256;
    while (!pack(font, pixelSize, set, w, h, pixels_, packed, codes_)) {
        if (w > 4096) {
            logf("ui: glyphs at {} px do not fit a 4096 atlas", pixelSize);
            return false;
        }
        (w <= h ? w : h) *= 2;
    }
    h = usedHeight(packed, h);
    // Rows are stored top to bottom at an unchanged width, so cutting the vector's tail removes
    // just the empty bottom rows.
    pixels_.resize(static_cast<std::size_t>(w * h));
    pixels_.shrink_to_fit();
    set_ = set, pixelSize_ = pixelSize, width_ = w, height_ = h;
    glyphs_.clear();
    direct_.assign(kDirectLimit, -1);
    for (std::size_t i = 0; i < packed.size(); ++i) {
        const stbtt_packedchar& c = packed[i];
        BakedGlyph g;
        g.uvMin = {static_cast<float>(c.x0) / static_cast<float>(w), static_cast<float>(c.y1) / static_cast<float>(h)};
        g.uvMax = {static_cast<float>(c.x1) / static_cast<float>(w), static_cast<float>(c.y0) / static_cast<float>(h)};
        // The packer's offsets run downwards from the baseline, so they are negated and swapped:
        // yoff -12 and yoff2 3 become a top of 12 and a bottom of -3.
        g.offsetMin = {c.xoff, -c.yoff2};
        g.offsetMax = {c.xoff2, -c.yoff};
        glyphs_.push_back(g);
        if (codes_[i] < kDirectLimit) direct_[codes_[i]] = static_cast<std::int16_t>(i);
    }
    halos_.clear();
    haloRadius_ = 0;
    if (haloRadius > 0) bakeHalos(haloRadius);
    return true;
}

std::ptrdiff_t GlyphAtlas::indexOf(char32_t cp) const {
    // The table is empty until the first bake, when every low code point counts as absent.
    if (cp < kDirectLimit) return direct_.empty() ? -1 : direct_[cp];
    const auto it = std::lower_bound(codes_.begin(), codes_.end(), cp);
    if (it == codes_.end() || *it != cp) return -1;
    return it - codes_.begin();
}

const BakedGlyph* GlyphAtlas::find(char32_t cp) const {
    const std::ptrdiff_t i = indexOf(cp);
    return i < 0 ? nullptr : &glyphs_[static_cast<std::size_t>(i)];
}

const BakedGlyph* GlyphAtlas::findHalo(char32_t cp) const {
    const std::ptrdiff_t i = indexOf(cp);
    return i < 0 || halos_.empty() ? nullptr : &halos_[static_cast<std::size_t>(i)];
}

namespace {
// A glyph's rectangle in the bitmap, in texels.
struct TexelRect {
    int x0, y0, x1, y1;
};

// Recovers whole texels by undoing the division in bake(); w and h must be the dimensions the
// coordinates were divided by. The top row comes from uvMax.y, since v runs downwards.
TexelRect texelsOf(const BakedGlyph& g, int w, int h) {
    return {static_cast<int>(std::lround(g.uvMin.x * static_cast<float>(w))),
            static_cast<int>(std::lround(g.uvMax.y * static_cast<float>(h))),
            static_cast<int>(std::lround(g.uvMax.x * static_cast<float>(w))),
            static_cast<int>(std::lround(g.uvMin.y * static_cast<float>(h)))};
}

// The coverage of `from` grown by `radius` texels: at each texel the strongest coverage within
// the radius, faded over one more texel so the halo's rim stays smooth. The result is `reach`
// texels wider on every side.
void dilate(const std::vector<std::uint8_t>& src, int srcW, const TexelRect& from, float radius, int reach,
            std::vector<std::uint8_t>& dst, int dstW, int dx0, int dy0) {
    const int w = from.x1 - from.x0, h = from.y1 - from.y0;
    for (int y = 0; y < h + 2 * reach; ++y)
        for (int x = 0; x < w + 2 * reach; ++x) {
            float best = 0.f;
            for (int oy = -reach; oy <= reach; ++oy)
                for (int ox = -reach; ox <= reach; ++ox) {
                    // The output is offset by `reach` against the source, so output texel (reach,
                    // reach) lies over the glyph's first texel.
                    const int sx = x - reach + ox, sy = y - reach + oy;
                    // Bounded by the glyph's own rectangle, not the bitmap, so that a neighbouring
                    // glyph never bleeds into this halo.
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    // With radius 2 the weight is 1 up to distance 2, 0.5 at 2.5 and 0 from 3 on.
                    const float weight =
                        std::clamp(radius + 1.f - std::sqrt(static_cast<float>(ox * ox + oy * oy)), 0.f, 1.f);
                    const float c = src[static_cast<std::size_t>((from.y0 + sy) * srcW + from.x0 + sx)] * weight;
                    best = std::max(best, c);
                }
            // Eight shifted copies stack up their soft edges; the halo's rim is as strong.
            const float clear = 1.f - best / 255.f;
            // Cubing the uncovered share strengthens the rim and keeps 0 and 255 fixed: half
            // coverage, 127.5, becomes 223.
            const float stacked = 255.f * (1.f - clear * clear * clear);
            dst[static_cast<std::size_t>((dy0 + y) * dstW + dx0 + x)] = static_cast<std::uint8_t>(std::lround(stacked));
        }
}
}  // namespace

// The halos go on shelves below the glyphs, the bitmap growing downwards as far as they need.
void GlyphAtlas::bakeHalos(float radius) {
    const int reach = static_cast<int>(std::ceil(radius + 1.f));
    // Room for the reach on both sides plus one spare texel. Radius 2 gives reach 3 and pad 7, so
    // a 10x12 glyph takes a 17x19 slot.
    const int pad = 2 * reach + 1;
    std::vector<TexelRect> at(glyphs_.size());
    int x = 0, y = height_, shelf = 0;
    for (std::size_t i = 0; i < glyphs_.size(); ++i) {
        const TexelRect r = texelsOf(glyphs_[i], width_, height_);
        const int w = r.x1 - r.x0 + pad, h = r.y1 - r.y0 + pad;
        // A full shelf is closed by moving down by its tallest slot; y has to advance before the
        // shelf height is reset.
        if (x + w > width_) x = 0, y += shelf, shelf = 0;
        at[i] = {x, y, x + w, y + h};
        x += w;
        shelf = std::max(shelf, h);
    }
    const int height = y + shelf;
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(width_ * height), 0);
    // The width is unchanged, so the old bitmap is a straight prefix of the taller one.
    std::copy(pixels_.begin(), pixels_.end(), grown.begin());
    halos_.resize(glyphs_.size());
    for (std::size_t i = 0; i < glyphs_.size(); ++i) {
        // Still measured against the old height_, which is why the coordinates and height_ are
        // updated only after this loop.
        const TexelRect r = texelsOf(glyphs_[i], width_, height_);
        dilate(pixels_, width_, r, radius, reach, grown, width_, at[i].x0, at[i].y0);
        const float w = static_cast<float>(width_), h = static_cast<float>(height);
        BakedGlyph& halo = halos_[i];
        // One texel of the shelf slot is spare on the right and the bottom.
        halo.uvMin = {static_cast<float>(at[i].x0) / w, static_cast<float>(at[i].y1 - 1) / h};
        halo.uvMax = {static_cast<float>(at[i].x1 - 1) / w, static_cast<float>(at[i].y0) / h};
        halo.offsetMin = glyphs_[i].offsetMin - glm::vec2(static_cast<float>(reach));
        halo.offsetMax = glyphs_[i].offsetMax + glm::vec2(static_cast<float>(reach));
    }
    // The glyphs' own texture coordinates shrink with the taller bitmap.
    const float squeeze = static_cast<float>(height_) / static_cast<float>(height);
    for (BakedGlyph& g : glyphs_) g.uvMin.y *= squeeze, g.uvMax.y *= squeeze;
    pixels_ = std::move(grown);
    height_ = height;
    haloRadius_ = radius;
}

void GlyphAtlas::releasePixels() {
    // Clearing alone would keep the capacity, so the memory is asked back separately.
    pixels_.clear();
    pixels_.shrink_to_fit();
}

}  // namespace engine::ui
