// The render scale: the 3D pass drawn at a fraction of the window and stretched over it, what
// is drawn after it at the window's own resolution, and a scale of 1 drawing as before.
#include "engine/render/SceneTarget.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/FramePainter.h"
#include "tests/engine/render/OffscreenWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::GameObject;

constexpr int kW = 160, kH = 90;

TEST(SceneTargetTest, TheScaledSizeRoundsAndStaysInRange) {
    struct Case {
        glm::ivec2 window;
        float scale;
        glm::ivec2 size;
    };
    for (const Case& c : {Case{{1280, 720}, 0.5f, {640, 360}}, Case{{1280, 720}, 0.75f, {960, 540}},
                          Case{{1280, 720}, 0.1f, {320, 180}}, Case{{1280, 720}, 2.f, {1280, 720}},
                          Case{{1, 1}, 0.5f, {1, 1}}, Case{{333, 101}, 0.5f, {167, 51}}})
        EXPECT_EQ(engine::SceneTarget::scaledSize(c.window, c.scale), c.size) << c.scale;
}

class ScaledFrame : public ::testing::Test {
protected:
    void SetUp() override {
        window = rendertest::offscreenWindow(kW, kH);
        if (!window) GTEST_SKIP() << "no OpenGL context here";
        painter = std::make_unique<engine::ui::FramePainter>();
        ASSERT_TRUE(painter->ok());
        auto& cam = GameObject::create("Camera").addComponent<engine::Camera>();
        cam.clearMode = engine::Camera::ClearMode::SolidColor;
        cam.backgroundColor = {0, 0, 0, 1};
        auto& box = GameObject::create("Box");
        box.addComponent<engine::MeshRenderer>(engine::MeshFactory::box(), engine::makeMaterial({1, 0, 0, 1}, false));
        box.transform().setPosition({0.3f, 0, 5});
    }
    void TearDown() override {
        painter.reset();
        window.reset();
    }
    std::vector<std::uint8_t> paint(float scale) {
        e.setRenderScale(scale);
        painter->paint(e, {kW, kH}, 0.f);
        return pixels();
    }
    std::vector<std::uint8_t> pixels() const {
        std::vector<std::uint8_t> rgba;
        glm::ivec2 size;
        EXPECT_TRUE(window->readPixels(rgba, size));
        EXPECT_EQ(size, glm::ivec2(kW, kH));
        return rgba;
    }
    // The columns of the middle row whose red is over half.
    static std::vector<int> redColumns(const std::vector<std::uint8_t>& rgba, int row) {
        std::vector<int> xs;
        for (int x = 0; x < kW; ++x)
            if (rgba[(static_cast<std::size_t>(row) * kW + static_cast<std::size_t>(x)) * 4] > 128) xs.push_back(x);
        return xs;
    }

    engine::Engine e;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::ui::FramePainter> painter;
};

// At 1 the frame is the renderer's own picture, pixel for pixel, also after a scaled frame.
TEST_F(ScaledFrame, AtFullScaleThePictureIsTheRenderersOwn) {
    const engine::Scene* scenes[] = {&e.persistentScene(), &e.activeScene()};
    painter->sceneRenderer().render(scenes, kW, kH, 0.f);
    const auto direct = pixels();
    EXPECT_EQ(paint(1.f), direct);
    paint(0.5f);
    EXPECT_EQ(paint(1.f), direct);
}

// At half scale the box covers the same part of the whole window, its edges a pixel or two
// softer, and what is drawn after the pass lands in the window at full resolution.
TEST_F(ScaledFrame, AtHalfScaleTheSceneIsStretchedOverTheWindowAndTheOverlayStaysSharp) {
    const auto full = redColumns(paint(1.f), kH / 2);
    const auto half = redColumns(paint(0.5f), kH / 2);
    ASSERT_FALSE(full.empty());
    ASSERT_FALSE(half.empty());
    EXPECT_NEAR(half.front(), full.front(), 2);
    EXPECT_NEAR(half.back(), full.back(), 2);

    const glm::vec4 green{0, 1, 0, 1};
    const std::vector<engine::ScreenVertex> strip = {{{20, 0}, green}, {{21, 0}, green},  {{21, kH}, green},
                                                     {{20, 0}, green}, {{21, kH}, green}, {{20, kH}, green}};
    painter->sceneRenderer().drawScreenTriangles(strip, kW, kH);
    const auto rgba = pixels();
    auto greenAt = [&](int x) { return rgba[(static_cast<std::size_t>(kH / 2) * kW + x) * 4 + 1]; };
    EXPECT_EQ(greenAt(20), 255);
    EXPECT_EQ(greenAt(19), 0);
    EXPECT_EQ(greenAt(21), 0);
}

}  // namespace
