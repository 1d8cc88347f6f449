/*
 * Checks how a canvas turns a screen size in pixels into a scale factor and a layout size, that it
 * refuses unusable screen sizes, and which canvases are collected for layout and in what order.
 * Each test constructs an Engine before it makes a canvas.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::ui::Canvas;
using engine::ui::ScaleMode;
using engine::ui::UiFactory;

// One row of the table: canvasSize is the screen divided by scale, so 2340x1080 at 1.5 gives
// 1560x720. Expand takes the smaller of w/1280 and h/720; the halfway match takes their geometric
// mean, sqrt(1.96875 * 1.5) = 1.71846.
struct ScaleCase {
    const char* device;
    int w, h;
    ScaleMode mode;
    float scale;
    glm::vec2 canvasSize;
};

// Expand keeps the whole 1280x720 design on every screen: wide phones get extra width,
// tablets extra height.
const ScaleCase kScales[] = {
    {"720p desktop", 1280, 720, ScaleMode::Expand, 1.f, {1280, 720}},
    {"16:9 phone", 1920, 1080, ScaleMode::Expand, 1.5f, {1280, 720}},
    {"19.5:9 phone", 2340, 1080, ScaleMode::Expand, 1.5f, {1560, 720}},
    {"21:9 phone", 2520, 1080, ScaleMode::Expand, 1.5f, {1680, 720}},
    {"4:3 tablet", 2048, 1536, ScaleMode::Expand, 1.6f, {1280, 960}},
    {"small phone", 640, 360, ScaleMode::Expand, 0.5f, {1280, 720}},
    {"21:9 matched halfway", 2520, 1080, ScaleMode::MatchWidthOrHeight, 1.71846f, {1466.42f, 628.47f}},
    {"4:3 constant pixels", 2048, 1536, ScaleMode::ConstantPixelSize, 1.f, {2048, 1536}},
};

// The reference resolution and match weight are never set here, so the rows rely on the defaults.
// One canvas serves all rows, so nothing may linger from the previous mode or size.
TEST(Canvas, ScalesTheReferenceResolutionToEachDevice) {
    engine::Engine e;
    auto& canvas = *UiFactory::canvas().getComponent<Canvas>();
    for (const ScaleCase& c : kScales) {
        SCOPED_TRACE(c.device);
        canvas.setScaleMode(c.mode);
        canvas.setScreenSize(c.w, c.h);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas.size().x, c.canvasSize.x, 0.05f);
        EXPECT_NEAR(canvas.size().y, c.canvasSize.y, 0.05f);
    }
}

TEST(Canvas, RefusesAScreenWithNoPixels) {
    engine::Engine e;
    auto& canvas = *UiFactory::canvas().getComponent<Canvas>();
    std::vector<std::string> lines;
    engine::LogCapture capture([&](const std::string& l) { lines.push_back(l); });
    canvas.setScreenSize(1920, 1080);
    canvas.setScreenSize(0, 1080);
    canvas.setScreenSize(1920, -1);
    EXPECT_EQ(canvas.screenSize(), glm::ivec2(1920, 1080));
    // One line for each refused size; the valid call logs nothing.
    EXPECT_EQ(lines.size(), 2u);
}

TEST(Canvas, ActiveRootCanvasesComeInSortOrderThenCreationOrder) {
    engine::Engine e;
    GameObject& hud = UiFactory::canvas("Hud", 5);
    GameObject& backdrop = UiFactory::canvas("Backdrop", -1);
    GameObject& popup = UiFactory::canvas("Popup", 5);
    // Its order, 0, would put it between Backdrop and Hud if inactive canvases were collected.
    GameObject& hidden = UiFactory::canvas("Hidden", 0);
    hidden.setActive(false);
    GameObject& nested = GameObject::create("Nested", &popup.transform());
    nested.addComponent<Canvas>();  // lays out as part of Popup, not on its own

    std::vector<Canvas*> order;
    Canvas::collectActive(order);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(&order[0]->gameObject(), &backdrop);
    EXPECT_EQ(&order[1]->gameObject(), &hud);
    EXPECT_EQ(&order[2]->gameObject(), &popup);
}

}  // namespace
