/*
 * Loads font faces from mapped files and answers metric questions about them, in raw font units or
 * scaled to an em size. load() checks the data, hands it to stb_truetype and fills two lookup
 * tables; the queries read those tables or fall back to the library for code points beyond them.
 * The library keeps a pointer into the mapping, so file_ has to stay mapped for as long as info_
 * is queried. get() hands out const faces that live until the program ends.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include "stb_truetype.h"

namespace engine::ui {

Font::Font() : info_(std::make_unique<stbtt_fontinfo>()) {}
Font::~Font() = default;

const char* Font::pathOf(FontStyle style) {
    return style == FontStyle::Bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                    : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

const Font* Font::get(FontStyle style) {
    // Read-only faces shared by every Text for the whole run: loading costs a file read and
    // they never change, so they are not part of any resettable state.
    struct Loaded {
        Font font;
        bool ok = false;
        // The outcome is kept beside the face, so a failed load is not tried again on later calls.
        explicit Loaded(FontStyle s) { ok = font.load(pathOf(s)); }
    };
    // Both faces load on the first call, whichever style it asks for; the language runs each
    // static's initialiser once, even with several threads calling.
    static const Loaded regular(FontStyle::Regular);
    static const Loaded bold(FontStyle::Bold);
    const Loaded& l = style == FontStyle::Bold ? bold : regular;
    return l.ok ? &l.font : nullptr;
}

bool Font::load(const std::string& path) {
    file_ = MappedFile(path);
    if (file_.empty()) {
        logf("ui: font file {} cannot be read", path);
        return false;
    }
    // stb_truetype trusts the file's offsets; a file too short for its header is refused here.
    constexpr std::size_t kHeader = 12;
    const int offset = file_.size() < kHeader ? -1 : stbtt_GetFontOffsetForIndex(file_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(info_.get(), file_.data(), offset)) {
        logf("ui: {} is not a TrueType font", path);
        file_ = MappedFile();
        return false;
    }
    stbtt_GetFontVMetrics(info_.get(), &ascentUnits_, &descentUnits_, &lineGapUnits_);
    glyphTable_.resize(kTableSize);
    advanceTable_.resize(kTableSize);
    for (char32_t cp = 0; cp < kTableSize; ++cp) {
        glyphTable_[cp] = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(cp));
        int advance = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(info_.get(), glyphTable_[cp], &advance, &lsb);
        advanceTable_[cp] = advance;
    }
    return true;
}

int Font::glyphIndex(char32_t cp) const {
    if (cp < kTableSize && !glyphTable_.empty()) return glyphTable_[cp];
    return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(cp));
}

float Font::scaleFor(float size) const { return stbtt_ScaleForMappingEmToPixels(info_.get(), size); }
float Font::ascent(float size) const { return static_cast<float>(ascentUnits_) * scaleFor(size); }
float Font::descent(float size) const { return static_cast<float>(descentUnits_) * scaleFor(size); }
float Font::lineHeight(float size) const {
    // The descent is negative, so subtracting it adds the depth below the baseline: 1900, -500 and
    // 0 give 2400 font units.
    return static_cast<float>(ascentUnits_ - descentUnits_ + lineGapUnits_) * scaleFor(size);
}

int Font::advanceUnits(char32_t cp) const {
    if (cp < kTableSize && !advanceTable_.empty()) return advanceTable_[cp];
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyphIndex(cp), &advance, &lsb);
    return advance;
}

int Font::kerningUnits(char32_t a, char32_t b) const {
    return stbtt_GetGlyphKernAdvance(info_.get(), glyphIndex(a), glyphIndex(b));
}

// Index 0 is TrueType's missing-glyph shape, so it means the face lacks the character.
bool Font::hasGlyph(char32_t cp) const { return glyphIndex(cp) != 0; }

}  // namespace engine::ui
