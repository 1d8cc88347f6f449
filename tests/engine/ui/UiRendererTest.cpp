/*
 * Draws small canvases into an offscreen framebuffer and reads the pixels back to check shape,
 * colour, fill and text. Each test builds its objects under the fixture's canvas, calls draw()
 * with the framebuffer's size and then samples chosen points. At 1280x720 one canvas unit is one
 * pixel, so positions can be worked out from the rects by hand, with y counted from the bottom.
 * One test compares two ways of drawing a panel with each other, and another checks that the GL
 * state set before a draw is there again after it.
 */
#include "engine/ui/UiRenderer.h"

#include "UiGlFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace {

using engine::GameObject;
using namespace engine::ui;

class UiRendering : public UiGlFixture {
protected:
    // Declared before the canvas because members are built in order, and the canvas is a game
    // object that needs a running engine. Both exist before SetUp makes the GL context current.
    engine::Engine engine;
    GameObject& canvas = UiFactory::canvas();
};

// Compares red, green and blue on the 0..255 scale and ignores alpha. The tolerance absorbs
// rounding in blending and filtering.
void expectColour(glm::ivec4 got, glm::ivec3 want, int tolerance = 2) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

TEST_F(UiRendering, ARoundedPanelHasItsColourAtItsCentreAndNotInItsCorners) {
    // Centred on 1280x720, the panel covers x 440..840 and y 210..510.
    GameObject& panel = UiFactory::rect("Panel", canvas, {.5f, .5f}, {0, 0}, {400, 300});
    UiFactory::image(panel, style::rgb(0x3366CC), BuiltinSprite::RoundedLarge, ImageType::Sliced);
    UiRenderer renderer;
    ASSERT_TRUE(renderer.draw(1280, 720));
    expectColour(pixel(640, 360), {0x33, 0x66, 0xCC});
    // One pixel in from the lower left corner of the rect, where the rounding leaves the
    // background showing.
    expectColour(pixel(441, 211), {0, 0, 0});           // the rounded-off corner
    expectColour(pixel(460, 360), {0x33, 0x66, 0xCC});  // the straight edge, inside

    // On a 2560x1440 screen the same panel is twice the size and still centred.
    resize(2560, 1440);
    ASSERT_TRUE(renderer.draw(2560, 1440));
    expectColour(pixel(1280, 720), {0x33, 0x66, 0xCC});
    // The panel is now 800 wide, so its left edge is at 1280 - 400 = 880. The sample at 900 is
    // inside and the one at 860 is outside.
    expectColour(pixel(1280 - 380, 720), {0x33, 0x66, 0xCC});
    expectColour(pixel(1280 - 420, 720), {0, 0, 0});
}

// A frame drawn without its centre draws only the band of its sides that holds the line.
TEST_F(UiRendering, AHollowFrameShowsItsLineOnEverySideAndNothingInside) {
    GameObject& frame = UiFactory::rect("Frame", canvas, {.5f, .5f}, {0, 0}, {400, 300});  // 440..840, 210..510
    auto& edge = UiFactory::image(frame, style::rgb(0xFFCF33), BuiltinSprite::Outline, ImageType::Sliced);
    edge.setFillCenter(false);
    UiRenderer renderer;
    ASSERT_TRUE(renderer.draw(1280, 720));
    // One or two pixels in from each side of the rect. The line is thin there, so the colour gets
    // a wider tolerance of 8.
    for (glm::ivec2 onLine : {glm::ivec2(441, 360), glm::ivec2(838, 360), glm::ivec2(640, 211), glm::ivec2(640, 508)})
        expectColour(pixel(onLine.x, onLine.y), {0xFF, 0xCF, 0x33}, 8);
    // Ten pixels in from each side, past the line, where the missing centre must leave black.
    for (glm::ivec2 inside : {glm::ivec2(450, 360), glm::ivec2(830, 360), glm::ivec2(640, 220), glm::ivec2(640, 500)})
        expectColour(pixel(inside.x, inside.y), {0, 0, 0});
    expectColour(pixel(443, 213), {0, 0, 0});  // the rounded-off corner
}

// A house panel drawn as one baked sprite is the picture its three layers make, drawn one
// by one as Images, over a scene that shows through the translucent face.
TEST_F(UiRendering, APanelInOneSpriteLooksAsItsShadowFaceAndEdgeDrawnInTurn) {
    // A light background rather than black, so that a difference in the shadow or in the face's
    // alpha shows up in the pixels.
    resize(1280, 720, {0.6f, 0.7f, 0.8f, 1.f});
    const glm::vec4 face = style::rgb(0x16215E, 0.78f);
    // Centred at x = 640 - 250 = 390. The layered one is centred at 890, exactly 500 pixels to the
    // right.
    UiFactory::panel("Baked", canvas, {.5f, .5f}, {-250, 0}, {200, 100}, face);
    GameObject& layered = UiFactory::rect("Layered", canvas, {.5f, .5f}, {250, 0}, {200, 100});
    // Sibling order is drawing order here: the shadow goes first, then the face, then the edge on
    // top.
    UiFactory::shadow(layered, 10.f, 0.55f);
    UiFactory::image(UiFactory::stretched("Face", layered), face, BuiltinSprite::RoundedLarge, ImageType::Sliced)
        .setBorderScale(style::kPanelRadiusScale);
    auto& edge = UiFactory::image(UiFactory::stretched("Edge", layered), style::kPanelEdge, BuiltinSprite::Outline,
                                  ImageType::Sliced);
    edge.setBorderScale(style::kPanelRadiusScale);
    edge.setFillCenter(false);
    UiRenderer renderer;
    ASSERT_TRUE(renderer.draw(1280, 720));
    EXPECT_EQ(renderer.lastBatchCount(), 2u);  // the baked sprite, then the sheet's three layers
    const auto px = readPixels();
    int worst = 0;
    // The window is 300x200 around a 200x100 panel, so 50 pixels of margin on each side bring the
    // shadow into the comparison.
    for (int y = 360 - 100; y < 360 + 100; ++y)
        for (int x = 390 - 150; x < 390 + 150; ++x)
            for (int c = 0; c < 3; ++c) {
                const auto at = [&](int column) { return px[static_cast<std::size_t>((y * 1280 + column) * 4 + c)]; };
                // Each pixel is compared with its twin 500 columns to the right, and the largest
                // channel difference is kept. One bad pixel is enough to fail, where an average
                // would hide it.
                worst = std::max(worst, std::abs(at(x) - at(x + 500)));
            }
    EXPECT_LE(worst, 3);
}

TEST_F(UiRendering, TextLeavesLitPixelsInsideItsRectOnly) {
    GameObject& box = UiFactory::rect("Label", canvas, {.5f, .5f}, {0, 0}, {400, 100});
    Text& t = box.addComponent<Text>();
    t.setText("RACE 42");
    t.setFontSize(56);
    t.setFontStyle(FontStyle::Bold);
    t.setAlignment(TextAnchor::MiddleCenter);
    UiRenderer renderer;
    ASSERT_TRUE(renderer.draw(1280, 720));
    const auto px = readPixels();
    int inside = 0, outside = 0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Looks at the red channel alone, and the threshold leaves out the faint fringe of
            // smoothed letter edges.
            const bool lit = px[static_cast<std::size_t>((y * width_ + x) * 4)] > 128;
            // The 400x100 label centred at (640, 360), with the upper bounds excluded.
            const bool inRect = x >= 440 && x < 840 && y >= 310 && y < 410;
            (inRect ? inside : outside) += lit ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 2000);  // a few thousand pixels of bold type
    EXPECT_EQ(outside, 0);
}

TEST_F(UiRendering, FillsDrawOnlyTheirFilledPart) {
    GameObject& bar = UiFactory::rect("Bar", canvas, {.5f, .5f}, {0, 0}, {400, 40});
    Image& fill = UiFactory::image(bar, style::rgb(0xFFCC00));
    fill.setType(ImageType::Filled);
    // Half of the 400 pixel bar, from the left: 440..640 is drawn. The sample at 540 falls in it
    // and the one at 740 does not.
    fill.setFillAmount(0.5f);
    UiRenderer renderer;
    ASSERT_TRUE(renderer.draw(1280, 720));
    expectColour(pixel(540, 360), {0xFF, 0xCC, 0x00});
    expectColour(pixel(740, 360), {0, 0, 0});
}

TEST_F(UiRendering, TheStateItChangesIsPutBack) {
    GameObject& panel = UiFactory::rect("Panel", canvas, {.5f, .5f}, {0, 0}, {200, 200});
    UiFactory::image(panel, {1, 1, 1, 0.5f});
    // Sets values that differ from the fixture's defaults or from what drawing this panel needs,
    // so a state left changed is noticed. The next test's SetUp resets them, since the context is
    // shared.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glViewport(10, 20, 300, 200);
    glActiveTexture(GL_TEXTURE3);
    UiRenderer renderer;
    ASSERT_TRUE(renderer.draw(1280, 720));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    // Starts at -1 so that the 0 expected below must have come from GL.
    GLint viewport[4], program = -1, active = 0;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(viewport[0], 10);
    EXPECT_EQ(viewport[3], 200);
    EXPECT_EQ(program, 0);
    EXPECT_EQ(active, GL_TEXTURE3);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Half-transparent white over black blends to mid grey.
    const glm::ivec4 mid = pixel(640, 360);
    // 0.5 * 255 is about 128. The point lies outside the 300x200 viewport set above, so it also
    // shows that the draw used a viewport of its own.
    EXPECT_NEAR(mid.r, 128, 2);
}

}  // namespace
