/*
 * Builds text layouts from a string, a box, an anchor and a size, then checks the resulting glyph
 * positions, line count, extent and caret. The fixture owns one layout that is rebuilt by each
 * call to lay(), so a test has to finish with one result before it asks for the next. Expected
 * widths come from the font's own advances rather than fixed numbers. The last test goes through
 * the Text component instead and checks how it picks a size when best fit is on.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::ui::Font;
using engine::ui::FontStyle;
using engine::ui::TextAnchor;
using engine::ui::TextLayout;

class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::get(FontStyle::Regular);
        // Skipping here also skips the test body, so the helpers below can use the font without a
        // null check.
        if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    // Returns a reference to the shared member, not a copy. After a second call an earlier
    // reference shows the new layout.
    const TextLayout& lay(std::string_view s, glm::vec2 box, TextAnchor a = TextAnchor::UpperLeft, bool wrap = true,
                          float size = 32.f) {
        TextLayout::Params p;
        p.font = font;
        p.size = size;
        p.box = box;
        p.anchor = a;
        p.wrap = wrap;
        layout.build(s, p);
        return layout;
    }
    // Scales the advance from font units to pixels. It knows nothing of neighbouring letters, so
    // kerning is not included.
    float advance(char32_t cp, float size = 32.f) const {
        return static_cast<float>(font->advanceUnits(cp)) * font->scaleFor(size);
    }
    const Font* font = nullptr;
    TextLayout layout;
};

TEST_F(Layout, WrapsAtSpacesToStayInsideTheBox) {
    const char* s = "The quick brown fox jumps over the lazy dog near the river bank";
    const TextLayout& l = lay(s, {300, 400});
    EXPECT_GT(l.lineCount(), 2);
    EXPECT_FALSE(l.overflows());
    // The pen is the glyph's left end, so the advance is added to get the right end. The 0.01
    // allows for float rounding.
    for (const auto& g : l.glyphs()) EXPECT_LE(g.pen.x + advance(g.codepoint), 300.f + 0.01f);
    // No letter is lost or repeated at the breaks.
    const std::string text(s);
    // Spaces produce no glyph, so the count is the characters less the spaces. Comparing with
    // bytes works because the string is plain ASCII.
    EXPECT_EQ(l.glyphs().size(), text.size() - static_cast<std::size_t>(std::count(text.begin(), text.end(), ' ')));

    const TextLayout& oneLine = lay(s, {300, 400}, TextAnchor::UpperLeft, false);
    EXPECT_EQ(oneLine.lineCount(), 1);
    EXPECT_TRUE(oneLine.overflows());
}

TEST_F(Layout, AWordWiderThanTheBoxBreaksBetweenLetters) {
    const TextLayout& l = lay("Supercalifragilistic", {120, 400});
    EXPECT_GT(l.lineCount(), 1);
    for (const auto& g : l.glyphs()) EXPECT_LE(g.pen.x + advance(g.codepoint), 120.f + 0.01f);
}

// The trailing newline opens a third, empty line: LAP, 2/3 and nothing.
TEST_F(Layout, NewlinesForceBreaks) { EXPECT_EQ(lay("LAP\n2/3\n", {400, 400}).lineCount(), 3); }

struct AnchorCase {
    TextAnchor anchor;
    float fx, fy;  // where the block sits: 0 left/bottom, 0.5 centre, 1 right/top
};

TEST_F(Layout, NineAnchorsPlaceTheBlockInTheBox) {
    const AnchorCase cases[] = {
        {TextAnchor::UpperLeft, 0, 1},    {TextAnchor::UpperCenter, .5f, 1},    {TextAnchor::UpperRight, 1, 1},
        {TextAnchor::MiddleLeft, 0, .5f}, {TextAnchor::MiddleCenter, .5f, .5f}, {TextAnchor::MiddleRight, 1, .5f},
        {TextAnchor::LowerLeft, 0, 0},    {TextAnchor::LowerCenter, .5f, 0},    {TextAnchor::LowerRight, 1, 0},
    };
    const glm::vec2 box{400, 200};
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        const TextLayout& l = lay("Go", box, c.anchor);
        const float left = l.glyphs().front().pen.x;
        // The pen sits on the baseline and y grows upwards, so adding the ascent gives the top of
        // the block.
        const float top = l.glyphs().front().pen.y + l.ascent();
        // The free space is shared out by the fraction: in a 400 wide box a block 60 wide starts
        // at 0, 170 or 340.
        EXPECT_NEAR(left, (box.x - l.extent().x) * c.fx, 0.01f);
        EXPECT_NEAR(top - l.extent().y, (box.y - l.extent().y) * c.fy, 0.01f);
    }
}

TEST_F(Layout, KerningPullsPairsTogether) {
    const TextLayout& l = lay("AV", {400, 100}, TextAnchor::UpperLeft, false);
    EXPECT_LT(l.extent().x, advance('A') + advance('V') - 0.5f);
}

TEST_F(Layout, LettersTheFaceLacksBecomeQuestionMarks) {
    // Three UTF-8 bytes make one character, so the string lays out as two glyphs, not four.
    const TextLayout& l = lay("\xe6\x97\xa5!", {400, 100});  // 日!
    ASSERT_EQ(l.glyphs().size(), 2u);
    EXPECT_EQ(l.glyphs()[0].codepoint, U'?');
}

TEST_F(Layout, TheCaretFollowsTheLastCharacterEvenWithNoText) {
    const TextLayout& empty = lay("", {400, 80}, TextAnchor::MiddleLeft);
    EXPECT_EQ(empty.caret().x, 0.f);
    // Copied out as a number because the next lay() overwrites the layout that `empty` refers to.
    const float baseline = empty.caret().y;
    const TextLayout& typed = lay("Mika ", {400, 80}, TextAnchor::MiddleLeft);
    // The trailing space has no glyph, so the last glyph is the 'a' and the caret stands two
    // advances past its pen.
    EXPECT_NEAR(typed.caret().x, typed.glyphs().back().pen.x + advance('a') + advance(' '), 0.5f);
    EXPECT_EQ(typed.caret().y, baseline);
}

TEST(TextBestFit, ShrinksToFitButNotBelowItsMinimum) {
    if (!Font::get(FontStyle::Bold)) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    engine::ui::Text t;
    t.setFontStyle(FontStyle::Bold);
    t.setFontSize(36);
    t.setWrap(false);
    t.setText("CHAMPIONSHIP");
    EXPECT_TRUE(t.layoutFor({200, 60}).overflows());
    t.setBestFit(true, 12);
    const TextLayout& fitted = t.layoutFor({200, 60});
    EXPECT_FALSE(fitted.overflows());
    EXPECT_LT(fitted.size(), 36.f);
    EXPECT_GE(fitted.size(), 12.f);
    t.setText("CHAMPIONSHIP");  // the same string: nothing changes
    EXPECT_EQ(t.layoutFor({200, 60}).size(), fitted.size());
    t.setText("A");
    EXPECT_EQ(t.layoutFor({200, 60}).size(), 36.f);  // short strings keep their size
    t.setText("CHAMPIONSHIPS OF THE WORLD");
    // Too long even at the smallest size, so shrinking stops at the minimum of 12.
    EXPECT_EQ(t.layoutFor({200, 60}).size(), 12.f);
}

}  // namespace
