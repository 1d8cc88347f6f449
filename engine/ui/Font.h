#pragma once
// A TrueType face read through stb_truetype, with the metrics text layout needs. Sizes are
// em sizes (a 32-unit font has a 32-unit em square, as in CSS); results are in the same units.
// The two faces the game uses (DejaVu Sans and DejaVu Sans Bold) load on first use and stay
// loaded, immutable, for the run. The file is mapped, not read: of its 0.7 MB only the tables
// and glyphs in use are ever paged in.
#include "engine/core/MappedFile.h"

#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace engine::ui {

enum class FontStyle { Regular, Bold };

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The shared face for `style`, or null when its file is missing (logged once).
    static const Font* get(FontStyle style);
    /// Where the face for `style` is read from.
    static const char* pathOf(FontStyle style);

    /// Maps a .ttf file; false (one log line) when it is missing or not a font.
    bool load(const std::string& path);

    /// Font units -> units of an em of `size`.
    float scaleFor(float size) const;
    /// Above the baseline (positive), for an em of `size`.
    float ascent(float size) const;
    /// Below the baseline (negative).
    float descent(float size) const;
    /// Baseline to baseline.
    float lineHeight(float size) const;
    /// Horizontal advance of `cp` at font units (multiply by scaleFor).
    int advanceUnits(char32_t cp) const;
    /// Kerning between a and b in font units (usually negative or 0).
    int kerningUnits(char32_t a, char32_t b) const;
    bool hasGlyph(char32_t cp) const;

    const stbtt_fontinfo& info() const { return *info_; }
    const unsigned char* data() const { return file_.data(); }

private:
    int glyphIndex(char32_t cp) const;

    MappedFile file_;
    std::unique_ptr<stbtt_fontinfo> info_;
    int ascentUnits_ = 0, descentUnits_ = 0, lineGapUnits_ = 0;
    // Glyph indices and advances of the first code points, looked up once: layout reads
    // them for every character.
    static constexpr char32_t kTableSize = 0x250;
    std::vector<int> glyphTable_;
    std::vector<int> advanceTable_;
};

}  // namespace engine::ui
