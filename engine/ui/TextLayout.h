#pragma once
// Lays a UTF-8 string out in a box: line breaking at spaces (a word wider than the box
// breaks between letters), forced breaks at '\n', kerning, and the nine alignments. Output
// is in the box's units with the origin at its bottom-left: one pen position (on the
// baseline) per visible glyph, and the caret after the last character. Code points the
// face lacks become '?'. Storage is reused between builds.
#include "engine/ui/TextAnchor.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace engine::ui {

class Font;

struct PlacedGlyph {
    char32_t codepoint;
    glm::vec2 pen;  // baseline origin of the glyph
};

class TextLayout {
public:
    struct Params {
        const Font* font = nullptr;
        float size = 32.f;   // em size, box units
        glm::vec2 box{0.f};  // width and height, box units
        TextAnchor anchor = TextAnchor::UpperLeft;
        bool wrap = true;
        float lineSpacing = 1.f;  // multiple of the face's line height
    };

    /// Lays `text` out; an empty text still places the caret.
    void build(std::string_view text, const Params& p);

    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    float size() const { return size_; }
    /// Width of the widest line and height of the block (first ascent to last descent).
    glm::vec2 extent() const { return extent_; }
    /// True when the block is wider or taller than the box.
    bool overflows() const { return overflows_; }
    /// Baseline point after the last character, and the caret's height above and below it.
    glm::vec2 caret() const { return caret_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }

private:
    struct Line {
        std::size_t begin, end;  // code point indices
        float width;
    };
    float measure(std::size_t begin, std::size_t end) const;
    float advance(char32_t prev, char32_t cp) const;
    void breakLines(float maxWidth, bool wrap);
    void place(const Params& p);

    const Font* font_ = nullptr;
    float size_ = 0.f, scale_ = 0.f;
    std::vector<char32_t> codepoints_;
    std::vector<Line> lines_;
    std::vector<PlacedGlyph> glyphs_;
    glm::vec2 extent_{0.f};
    glm::vec2 caret_{0.f};
    float ascent_ = 0.f, descent_ = 0.f;
    bool overflows_ = false;
};

}  // namespace engine::ui
