// The tutorial overlay's geometry: the dim's strips cover the screen but the cut-outs, and the
// card sits beside its cut-out, on the screen.
#include "frontend/TutorialSpotlight.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using engine::ui::Rect;
using frontend::TutorialSpotlight;
using Side = TutorialSpotlight::Side;

// Checks TutorialSpotlight's two pure geometry functions on a screen centred on the origin, with y
// growing upwards. coverAround's strips are judged by their properties, not by exact rectangles,
// so another way of slicing the screen would pass too. cardCentre is judged by the side on which
// the card lands.
const Rect kScreen{{-640.f, -360.f}, {1280.f, 720.f}};

float areaOf(const Rect& r) { return r.size.x * r.size.y; }

// Strict comparisons: rectangles that merely share an edge do not overlap, which lets neighbouring
// strips touch.
bool overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// Edges may coincide, so a strip flush with the screen's border counts as inside.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max().x <= outer.max().x &&
           inner.max().y <= outer.max().y;
}

TEST(TutorialSpotlightTest, TheStripsCoverTheScreenButTheCutOuts) {
    struct Case {
        const char* what;
        std::vector<Rect> holes;
        float uncovered;  // the area left open
    };
    // The last cut-out spans x 600 to 700 and y 300 to 400, but the screen ends at 640 and 360, so
    // just 40 by 60 of it counts as open.
    const Case cases[] = {
        {"no cut-out", {}, 0.f},
        {"one in the middle", {{{-100.f, -50.f}, {200.f, 100.f}}}, 200.f * 100.f},
        {"two side by side", {{{-400.f, -50.f}, {200.f, 100.f}}, {{100.f, -300.f}, {150.f, 60.f}}}, 2e4f + 9e3f},
        {"one above the other", {{{-100.f, 100.f}, {200.f, 100.f}}, {{-150.f, -300.f}, {300.f, 80.f}}}, 2e4f + 2.4e4f},
        {"one half off the screen", {{{600.f, 300.f}, {100.f, 100.f}}}, 40.f * 60.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<Rect, TutorialSpotlight::kMaxStrips> strips{};
        // Only the first n entries of the array are filled in.
        const int n = TutorialSpotlight::coverAround(kScreen, c.holes, strips);
        float covered = 0;
        for (int i = 0; i < n; ++i) {
            const Rect& s = strips[static_cast<std::size_t>(i)];
            EXPECT_TRUE(inside(s, kScreen));
            for (const Rect& h : c.holes) EXPECT_FALSE(overlaps(s, h));
            for (int j = 0; j < i; ++j) EXPECT_FALSE(overlaps(s, strips[static_cast<std::size_t>(j)]));
            covered += areaOf(s);
        }
        // Strips that stay on the screen and overlap neither each other nor a cut-out leave no gap
        // if their areas add up. For the middle cut-out that is 921600 - 20000 = 901600; the
        // tolerance absorbs float rounding.
        EXPECT_NEAR(covered, areaOf(kScreen) - c.uncovered, 1.f);
    }
}

TEST(TutorialSpotlightTest, TheCardGoesOnItsSideWhenThereIsRoomAndAlwaysStaysOnScreen) {
    const glm::vec2 card{520.f, 170.f};
    struct Case {
        const char* what;
        Rect hole;
        Side first, expected;
    };
    // The card is 170 high and 520 wide. Under the third cut-out just 20 units remain, so it goes
    // above; right of the last one there are 20 as well, but 1140 on its left.
    const Case cases[] = {
        {"room below", {{-170.f, -95.f}, {340.f, 110.f}}, Side::below, Side::below},
        {"room above as asked", {{-170.f, -95.f}, {340.f, 110.f}}, Side::above, Side::above},
        {"none below: above", {{-120.f, -340.f}, {240.f, 80.f}}, Side::below, Side::above},
        {"a tall one at the right edge: left", {{500.f, -340.f}, {120.f, 680.f}}, Side::right, Side::left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec2 at = TutorialSpotlight::cardCentre(kScreen, c.hole, card, c.first);
        // cardCentre gives a centre while Rect starts from its minimum corner, hence half the card
        // is subtracted.
        const Rect placed{at - card / 2.f, card};
        EXPECT_TRUE(inside(placed, kScreen));
        EXPECT_FALSE(overlaps(placed, c.hole));
        switch (c.expected) {
        case Side::below: EXPECT_LT(placed.max().y, c.hole.min.y); break;
        case Side::above: EXPECT_GT(placed.min.y, c.hole.max().y); break;
        case Side::right: EXPECT_GT(placed.min.x, c.hole.max().x); break;
        case Side::left: EXPECT_LT(placed.max().x, c.hole.min.x); break;
        }
    }
    // Without a cut-out, the middle of the screen.
    EXPECT_EQ(TutorialSpotlight::cardCentre(kScreen, Rect{}, card, Side::below), kScreen.center());
}

}  // namespace
