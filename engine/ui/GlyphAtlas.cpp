#include "engine/ui/GlyphAtlas.h"

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

#include "stb_truetype.h"

#include <algorithm>
#include <array>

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
constexpr char32_t kDirectLimit = 0x180;

// Packs every range into a w x h bitmap; false when they do not fit.
bool pack(const Font& font, int px, int w, int h, std::vector<std::uint8_t>& pixels, std::vector<stbtt_packedchar>& out,
          std::vector<char32_t>& codes) {
    pixels.assign(static_cast<std::size_t>(w * h), 0);
    stbtt_pack_context ctx;
    if (!stbtt_PackBegin(&ctx, pixels.data(), w, h, 0, 1, nullptr)) return false;
    stbtt_PackSetOversampling(&ctx, 1, 1);
    std::vector<stbtt_packedchar> chars;
    std::vector<stbtt_pack_range> ranges;
    std::size_t total = 0;
    for (const auto& r : kRanges) total += r.last - r.first + 1;
    chars.resize(total);
    std::size_t at = 0;
    for (const auto& r : kRanges) {
        stbtt_pack_range pr{};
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
        for (char32_t cp = r.first; cp <= r.last; ++cp, ++at) {
            if (cp != U' ' && !font.hasGlyph(cp)) continue;
            out.push_back(chars[at]);
            codes.push_back(cp);
        }
    }
    return true;
}
}  // namespace

bool GlyphAtlas::bake(const Font& font, int pixelSize) {
    if (pixelSize < 4 || pixelSize > 256) {
        logf("ui: glyph size {} px refused", pixelSize);
        return false;
    }
    std::vector<stbtt_packedchar> packed;
    int w = 256, h = 256;
    while (!pack(font, pixelSize, w, h, pixels_, packed, codes_)) {
        if (w > 4096) {
            logf("ui: glyphs at {} px do not fit a 4096 atlas", pixelSize);
            return false;
        }
        (w <= h ? w : h) *= 2;
    }
    pixelSize_ = pixelSize, width_ = w, height_ = h;
    glyphs_.clear();
    direct_.assign(kDirectLimit, -1);
    for (std::size_t i = 0; i < packed.size(); ++i) {
        const stbtt_packedchar& c = packed[i];
        BakedGlyph g;
        g.uvMin = {static_cast<float>(c.x0) / static_cast<float>(w), static_cast<float>(c.y1) / static_cast<float>(h)};
        g.uvMax = {static_cast<float>(c.x1) / static_cast<float>(w), static_cast<float>(c.y0) / static_cast<float>(h)};
        g.offsetMin = {c.xoff, -c.yoff2};
        g.offsetMax = {c.xoff2, -c.yoff};
        glyphs_.push_back(g);
        if (codes_[i] < kDirectLimit) direct_[codes_[i]] = static_cast<std::int16_t>(i);
    }
    return true;
}

const BakedGlyph* GlyphAtlas::find(char32_t cp) const {
    if (cp < kDirectLimit) {
        if (direct_.empty() || direct_[cp] < 0) return nullptr;
        return &glyphs_[static_cast<std::size_t>(direct_[cp])];
    }
    const auto it = std::lower_bound(codes_.begin(), codes_.end(), cp);
    if (it == codes_.end() || *it != cp) return nullptr;
    return &glyphs_[static_cast<std::size_t>(it - codes_.begin())];
}

}  // namespace engine::ui
