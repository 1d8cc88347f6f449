/*
 * Turns UTF-8 text into pen positions in three steps that share member buffers: build() decodes
 * into codepoints_, breakLines() cuts those into index ranges in lines_, and place() walks the
 * ranges to fill glyphs_, the caret and the extent. Widths depend on font_ and scale_, so build()
 * sets both first. Kerning restarts on each line, in measuring and placing alike, so a line's
 * width agrees with its pens.
 */
#include "engine/ui/TextLayout.h"

#include "engine/core/Utf8.h"
#include "engine/ui/Font.h"

#include <algorithm>

namespace engine::ui {

namespace {
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

float horizontalFraction(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter: return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: return 1.f;
    default: return 0.f;
    }
}

float verticalFraction(TextAnchor a) {  // 1 = top, 0 = bottom
    switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight: return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight: return 0.f;
    default: return 1.f;
    }
}
}  // namespace

// Sums in whole font units and scales once; a `prev` of 0 stands for the start of a line, with no
// kerning pair.
float TextLayout::advance(char32_t prev, char32_t cp) const {
    int units = font_->advanceUnits(cp);
    if (prev) units += font_->kerningUnits(prev, cp);
    return static_cast<float>(units) * scale_;
}

float TextLayout::measure(std::size_t begin, std::size_t end) const {
    while (end > begin && codepoints_[end - 1] == U' ') --end;  // trailing spaces do not count
    float w = 0.f;
    for (std::size_t i = begin; i < end; ++i) w += advance(i > begin ? codepoints_[i - 1] : 0, codepoints_[i]);
    return w;
}

void TextLayout::breakLines(float maxWidth, bool wrap) {
    std::size_t lineStart = 0, lastSpace = kNone;
    float width = 0.f;
    auto endLine = [&](std::size_t end, std::size_t next) {
        lines_.push_back(Line{lineStart, end, measure(lineStart, end)});
        lineStart = next;
        lastSpace = kNone;
    };
    // With advances of 10, no kerning and a box of 35, "ab cd" reaches 40 at 'c': the line ends at
    // the space as [0, 2), width 20, and 'c' starts the next one from width 0.
    for (std::size_t i = 0; i < codepoints_.size(); ++i) {
        const char32_t cp = codepoints_[i];
        if (cp == U'\n') {
            endLine(i, i + 1);
            width = 0.f;
            continue;
        }
        float adv = advance(i > lineStart ? codepoints_[i - 1] : 0, cp);
        // A space never triggers a wrap, and the first character of a line is accepted whatever
        // its width, so a box narrower than a glyph still makes progress.
        if (wrap && cp != U' ' && i > lineStart && width + adv > maxWidth) {
            if (lastSpace != kNone) {
                endLine(lastSpace, lastSpace + 1);  // the space itself is dropped
            } else {
                endLine(i, i);  // one long word: break between letters
            }
            // Letters carried over to the new line are measured again, and the current one loses
            // its kerning if it now starts the line.
            width = measure(lineStart, i);
            adv = advance(i > lineStart ? codepoints_[i - 1] : 0, cp);
        }
        if (cp == U' ') lastSpace = i;
        width += adv;
    }
    // Pushed even for empty text, so place() can subtract 1 from the line count.
    lines_.push_back(Line{lineStart, codepoints_.size(), measure(lineStart, codepoints_.size())});
}

void TextLayout::place(const Params& p) {
    const float lineStep = font_->lineHeight(size_) * p.lineSpacing;
    const float blockHeight = ascent_ - descent_ + lineStep * static_cast<float>(lines_.size() - 1);
    const float fy = verticalFraction(p.anchor), fx = horizontalFraction(p.anchor);
    // For a box 100 high and a block of 40, top is 100, 70 or 40 for the upper, middle and lower
    // anchors.
    const float top = blockHeight + (p.box.y - blockHeight) * fy;
    float widest = 0.f;
    for (std::size_t li = 0; li < lines_.size(); ++li) {
        const Line& line = lines_[li];
        widest = std::max(widest, line.width);
        const float baseline = top - ascent_ - lineStep * static_cast<float>(li);
        float x = (p.box.x - line.width) * fx;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const char32_t cp = codepoints_[i];
            x += i > line.begin ? static_cast<float>(font_->kerningUnits(codepoints_[i - 1], cp)) * scale_ : 0.f;
            if (cp != U' ') glyphs_.push_back(PlacedGlyph{cp, {x, baseline}});
            // Spaces move x without a glyph, so trailing ones shift the caret though the line's
            // width leaves them out.
            x += static_cast<float>(font_->advanceUnits(cp)) * scale_;
        }
        caret_ = {x, baseline};
    }
    extent_ = {widest, blockHeight};
    overflows_ = widest > p.box.x + 0.5f || blockHeight > p.box.y + 0.5f;
}

void TextLayout::build(std::string_view text, const Params& p) {
    codepoints_.clear();
    lines_.clear();
    glyphs_.clear();
    font_ = p.font;
    size_ = p.size;
    caret_ = {0.f, 0.f};
    extent_ = {0.f, 0.f};
    overflows_ = false;
    // Written so that a NaN size is refused too; the line count then stays 0.
    if (!font_ || !(size_ > 0.f)) return;
    scale_ = font_->scaleFor(size_);
    ascent_ = font_->ascent(size_);
    descent_ = font_->descent(size_);
    char32_t cp;
    for (std::size_t pos = 0; pos < text.size();) {
        // The loop relies on decode() moving `pos` even when it fails.
        if (!utf8::decode(text, pos, cp)) continue;
        if (cp == U'\t') cp = U' ';
        if (cp != U'\n' && cp != U' ' && !font_->hasGlyph(cp)) cp = U'?';
        codepoints_.push_back(cp);
    }
    breakLines(p.box.x, p.wrap);
    place(p);
}

}  // namespace engine::ui
