/*
 * Checks where a rect ends up on screen, from its anchors, pivot, position and size delta up
 * through its parents and the canvas scale. A table of typical layouts is run at two screen sizes,
 * and each object is laid out again in place when the size changes. Separate tests cover scaled
 * parents, a child without a rect of its own, rotation with its hit test, and an object outside
 * any canvas. Coordinates start at the bottom-left, with y upwards.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

using engine::GameObject;
using engine::ui::Canvas;
using engine::ui::Rect;
using engine::ui::RectTransform;
using engine::ui::UiFactory;

// Compares within a thousandth of a unit, since scaling and rotation leave small rounding errors.
void expectRect(const Rect& got, glm::vec2 min, glm::vec2 size) {
    EXPECT_NEAR(got.min.x, min.x, 1e-3f);
    EXPECT_NEAR(got.min.y, min.y, 1e-3f);
    EXPECT_NEAR(got.size.x, size.x, 1e-3f);
    EXPECT_NEAR(got.size.y, size.y, 1e-3f);
}

struct LayoutCase {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect at720p;  // on a 1280x720 screen (scale 1)
    Rect at2520;  // on a 2520x1080 phone (21:9, Expand: scale 1.5, canvas 1680x720)
};

// The first case by hand: the anchor is the canvas's top-left corner (0, 720), the offset leads to
// (60, 620), and a pivot at the top puts the lower edge 50 below that, at 570. On the phone the
// scale is the smaller of 2520 / 1280 and 1080 / 720, which is 1.5, and 570 becomes 855.
const LayoutCase kLayouts[] = {
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {60, -100}, {200, 50}, {{60, 570}, {200, 50}}, {{90, 855}, {300, 75}}},
    {"centred button",
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {0, 0},
     {300, 90},
     {{490, 315}, {300, 90}},
     {{1035, 472.5f}, {450, 135}}},
    {"stretched, inset 20",
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {0, 0},
     {-40, -40},
     {{20, 20}, {1240, 680}},
     {{30, 30}, {2460, 1020}}},
    {"top strip", {0, 1}, {1, 1}, {.5f, 1}, {0, -14}, {-40, 66}, {{20, 640}, {1240, 66}}, {{30, 960}, {2460, 99}}},
    {"bottom-right panel",
     {1, 0},
     {1, 0},
     {1, 0},
     {-60, 60},
     {380, 520},
     {{840, 60}, {380, 520}},
     {{1860, 90}, {570, 780}}},
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of its
// raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

class RectLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayout, AnchorsAndPivotGiveTheScreenRectAtEachScreenSize) {
    const LayoutCase& c = GetParam();
    engine::Engine e;
    GameObject& canvas = UiFactory::canvas();
    GameObject& obj = GameObject::create("Box", &canvas.transform());
    auto& rt = obj.addComponent<RectTransform>();
    rt.setAnchors(c.anchorMin, c.anchorMax);
    rt.setPivot(c.pivot);
    rt.setAnchoredPosition(c.position);
    rt.setSizeDelta(c.sizeDelta);

    canvas.getComponent<Canvas>()->setScreenSize(1280, 720);
    expectRect(rt.screenRect(), c.at720p.min, c.at720p.size);
    const glm::vec2 centre = rt.screenCenter();
    EXPECT_NEAR(centre.x, c.at720p.center().x, 1e-3f);
    EXPECT_NEAR(centre.y, c.at720p.center().y, 1e-3f);

    // rect() is in canvas units (1:1 with pixels at the reference), relative to the pivot.
    expectRect(rt.rect(), -c.pivot * c.at720p.size, c.at720p.size);

    // Nothing is rebuilt or told to update: the same object must answer with the new layout on the
    // next read.
    canvas.getComponent<Canvas>()->setScreenSize(2520, 1080);
    expectRect(rt.screenRect(), c.at2520.min, c.at2520.size);
}

// Test names may hold only letters, digits and underscores, and must differ within the suite, so
// "top-left corner" becomes "top_left_corner".
INSTANTIATE_TEST_SUITE_P(Cases, RectLayout, ::testing::ValuesIn(kLayouts), [](const auto& info) {
    std::string n = info.param.what;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(RectTransform, ChildrenLayOutInTheirParentsScaledRect) {
    engine::Engine e;
    GameObject& canvas = UiFactory::canvas();
    GameObject& parent = UiFactory::rect("Parent", canvas, {.5f, .5f}, {0, 0}, {200, 100});
    // 200x100 around (640, 360) becomes 400x200, from (440, 260) to (840, 460).
    parent.transform().setLocalScale({2, 2, 1});  // scales about the pivot (the screen centre)
    // Hangs from the parent's top-left corner at (440, 460). The parent's scale doubles its 50 to
    // 100, so its lower edge is at 360.
    GameObject& child = UiFactory::rect("Child", parent, {0, 1}, {0, 0}, {50, 50});
    GameObject& grandchild = GameObject::create("Filler", &child.transform());  // no RectTransform: fills

    expectRect(parent.getComponent<RectTransform>()->screenRect(), {440, 260}, {400, 200});
    expectRect(child.getComponent<RectTransform>()->screenRect(), {440, 360}, {100, 100});
    // The filler takes over the child's whole rect, so its centre is that of (440, 360) with size
    // 100.
    const glm::vec2 c = engine::ui::EventSystem::screenCenterOf(grandchild);
    EXPECT_NEAR(c.x, 490.f, 1e-3f);
    EXPECT_NEAR(c.y, 410.f, 1e-3f);
}

TEST(RectTransform, RotationTurnsTheRectAndItsHitArea) {
    engine::Engine e;
    GameObject& canvas = UiFactory::canvas();
    GameObject& bar = UiFactory::rect("Bar", canvas, {.5f, .5f}, {0, 0}, {200, 100});
    auto& rt = *bar.getComponent<RectTransform>();
    // Before the turn the bar reaches up only to y = 410, so this point lies 30 above it.
    EXPECT_FALSE(rt.containsScreenPoint({640, 440}));
    bar.transform().setLocalEulerAngles({0, 0, 90});
    expectRect(rt.screenRect(), {590, 260}, {100, 200});
    EXPECT_TRUE(rt.containsScreenPoint({640, 440}));
    // This one was inside the bar while it lay flat, up to x = 740. Upright it ends at 690, so the
    // hit test has to turn with the rect.
    EXPECT_FALSE(rt.containsScreenPoint({720, 360}));
}

TEST(RectTransform, OutsideACanvasThereIsNoScreenRect) {
    engine::Engine e;
    GameObject& loose = GameObject::create("Loose");
    auto& rt = loose.addComponent<RectTransform>();
    rt.setSizeDelta({10, 20});
    expectRect(rt.screenRect(), {0, 0}, {0, 0});
    // Without a canvas the size delta is the size, and the default pivot in the middle puts the
    // corner at minus half of it.
    expectRect(rt.rect(), {-5, -10}, {10, 20});  // its own size still reads
}

}  // namespace
