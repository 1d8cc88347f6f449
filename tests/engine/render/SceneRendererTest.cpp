#include "engine/render/SceneRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/Window.h"
#include "tests/engine/render/OffscreenWindow.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Camera;
using engine::GameObject;
using engine::MeshFactory;
using engine::MeshRenderer;

namespace {

constexpr int kW = 160, kH = 90;
const glm::vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// An offscreen window, a renderer and an engine; frames are drawn and read back.
class RenderedFrame : public ::testing::Test {
protected:
    void SetUp() override {
        window = rendertest::offscreenWindow(kW, kH);
        if (!window) GTEST_SKIP() << "no OpenGL context here";
        renderer = std::make_unique<engine::SceneRenderer>();
        ASSERT_TRUE(renderer->ok());
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
    }

    // A camera at the origin looking along +z, clearing to black.
    Camera& camera(const char* name = "Camera") {
        auto& cam = GameObject::create(name).addComponent<Camera>();
        cam.clearMode = Camera::ClearMode::SolidColor;
        cam.backgroundColor = {0, 0, 0, 1};
        return cam;
    }
    GameObject& box(glm::vec3 at, glm::vec4 color, bool lit = false) {
        auto& o = GameObject::create("Box");
        o.addComponent<MeshRenderer>(MeshFactory::box(), engine::makeMaterial(color, lit));
        o.transform().setPosition(at);
        return o;
    }
    void draw() {
        const engine::Scene* scenes[] = {&e.persistentScene(), &e.activeScene()};
        renderer->render(scenes, kW, kH, 0.f);
        glm::ivec2 size;
        ASSERT_TRUE(window->readPixels(pixels, size));
        ASSERT_EQ(size, glm::ivec2(kW, kH));
    }
    // The colour at pixel (x, y), y from the bottom like GL and the input layer.
    glm::ivec3 at(int x, int y) const {
        const auto i = (static_cast<std::size_t>(kH - 1 - y) * kW + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    bool isColor(glm::ivec3 c, glm::vec4 want) const {
        return glm::all(glm::lessThanEqual(glm::abs(c - glm::ivec3(glm::vec3(want) * 255.f)), glm::ivec3(8)));
    }
    // Columns of a row that show `color`.
    std::vector<int> columnsOf(int y, glm::vec4 color) const {
        std::vector<int> xs;
        for (int x = 0; x < kW; ++x)
            if (isColor(at(x, y), color)) xs.push_back(x);
        return xs;
    }

    engine::Engine e;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::SceneRenderer> renderer;
    std::vector<std::uint8_t> pixels;
};

}  // namespace

TEST_F(RenderedFrame, AnUnlitBoxInFrontOfTheCameraFillsTheCentre) {
    camera();
    box({0, 0, 5}, kRed);
    draw();
    EXPECT_TRUE(isColor(at(kW / 2, kH / 2), kRed)) << at(kW / 2, kH / 2).r;
    EXPECT_TRUE(isColor(at(2, 2), {0, 0, 0, 1}));  // the background around it
}

// A material's texture is multiplied into its colour: stripes across a face show both
// stripes, tinted by the material.
TEST_F(RenderedFrame, ATexturedMaterialShowsItsTextureTimesItsColour) {
    camera();
    auto striped = engine::makeMaterial({0.5f, 1, 1, 1}, false);
    // The front face's v runs along x: stripes across v lie side by side on screen.
    striped->texture = engine::TextureFactory::stripes(64, 2, {255, 0, 0, 255}, {0, 0, 255, 255}, false);
    auto& o = GameObject::create("Striped");
    o.addComponent<MeshRenderer>(MeshFactory::box(), striped);
    o.transform().setPosition({0, 0, 5});
    o.transform().setLocalScale({3, 3, 1});
    draw();
    EXPECT_FALSE(columnsOf(kH / 2, {0.5f, 0, 0, 1}).empty()) << "the red stripe at half strength";
    EXPECT_FALSE(columnsOf(kH / 2, kBlue).empty()) << "the blue stripe";
}

TEST_F(RenderedFrame, PlusXIsRightAndPlusYIsUp) {
    camera();
    box({2.5f, 0, 10}, kRed);
    box({0, 2, 10}, kGreen);
    draw();
    const auto red = columnsOf(kH / 2, kRed);
    ASSERT_FALSE(red.empty());
    EXPECT_GT(red.front(), kW / 2);
    bool greenAbove = false;
    for (int y = kH / 2 + 1; y < kH; ++y) greenAbove |= isColor(at(kW / 2, y), kGreen);
    EXPECT_TRUE(greenAbove);
    EXPECT_FALSE(isColor(at(kW / 2, kH / 4), kGreen));
}

TEST_F(RenderedFrame, TheCameraTurnsWithItsTransform) {
    // Turned 90 degrees right (positive about +y), the camera faces +x.
    camera().transform().setEulerAngles({0, 90, 0});
    box({5, 0, 0}, kRed);
    draw();
    EXPECT_TRUE(isColor(at(kW / 2, kH / 2), kRed));
}

TEST_F(RenderedFrame, ALayerLeftOutOfTheCullingMaskIsNotDrawn) {
    Camera& cam = camera();
    box({0, 0, 5}, kRed).setLayer(5);
    cam.cullingMask = ~(1u << 5);
    draw();
    EXPECT_TRUE(columnsOf(kH / 2, kRed).empty());
    cam.cullingMask = 1u << 5;
    draw();
    EXPECT_TRUE(isColor(at(kW / 2, kH / 2), kRed));
}

TEST_F(RenderedFrame, ACornerViewportShowsItsOwnCamerasView) {
    camera("Main");
    box({0, 0, 5}, kBlue);
    box({100, 0, 5}, kGreen);
    Camera& corner = camera("Corner");
    corner.transform().setPosition({100, 0, 0});
    corner.rect = {0.75f, 0.75f, 0.25f, 0.25f};
    corner.depth = 1;
    draw();
    EXPECT_TRUE(isColor(at(kW / 2, kH / 2), kBlue));
    const int cx = kW * 7 / 8, cy = kH * 7 / 8;  // the corner viewport's centre
    EXPECT_TRUE(isColor(at(cx, cy), kGreen));
    // Below the corner, the main view's black background, not the corner's green.
    EXPECT_FALSE(isColor(at(cx, kH / 2 - 10), kGreen));

    // Depth decides the order: drawn first, the corner is painted over by the main view.
    corner.depth = -1;
    draw();
    EXPECT_FALSE(isColor(at(cx, cy), kGreen));
}

// A camera over the whole frame paints every pixel itself; once it only covers a corner,
// the rest of the frame is cleared to black again instead of keeping the last frame.
TEST_F(RenderedFrame, WhatNoCameraCoversIsBlackEvenAfterAWholeFrameCamera) {
    Camera& cam = camera();
    cam.backgroundColor = kRed;
    draw();
    EXPECT_TRUE(isColor(at(kW / 2, kH / 2), kRed));
    cam.rect = {0.f, 0.f, 0.25f, 0.25f};
    draw();
    EXPECT_TRUE(isColor(at(2, 2), kRed)) << "its corner";
    EXPECT_TRUE(isColor(at(kW / 2, kH / 2), {0, 0, 0, 1})) << "the rest";
}

TEST_F(RenderedFrame, ADisabledCameraDrawsNothing) {
    camera().enabled = false;
    box({0, 0, 5}, kRed);
    draw();
    EXPECT_TRUE(columnsOf(kH / 2, kRed).empty());
}

TEST_F(RenderedFrame, EachSubMeshUsesItsOwnMaterialSlot) {
    camera();
    auto mesh = std::make_shared<engine::Mesh>();
    const auto half = MeshFactory::box({1, 2, 1});
    mesh->append(*half, glm::translate(glm::mat4(1.f), glm::vec3(-0.5f, 0, 0)), 0);
    mesh->append(*half, glm::translate(glm::mat4(1.f), glm::vec3(0.5f, 0, 0)), 1);
    auto& r = GameObject::create("TwoTone").addComponent<MeshRenderer>(mesh);
    r.setSharedMaterials({engine::makeMaterial(kRed, false), engine::makeMaterial(kGreen, false)});
    r.transform().setPosition({0, 0, 5});
    draw();
    EXPECT_TRUE(isColor(at(kW / 2 - 8, kH / 2), kRed));
    EXPECT_TRUE(isColor(at(kW / 2 + 8, kH / 2), kGreen));
}

TEST_F(RenderedFrame, ASkinnedMeshFollowsItsBone) {
    camera();
    auto& bone = GameObject::create("Bone");
    auto& skin = GameObject::create("Skin").addComponent<engine::SkinnedMeshRenderer>();
    auto mesh = MeshFactory::box();
    mesh->setPositions([&] {
        auto p = mesh->positions();
        for (auto& v : p) v += glm::vec3(0, 0, 5);  // modelled in front of the camera
        return p;
    }());
    skin.mesh = mesh;
    skin.setSharedMaterial(engine::makeMaterial(kRed, false));
    ASSERT_TRUE(skin.setBones({engine::Ref<engine::Transform>(&bone.transform())}));
    draw();
    EXPECT_TRUE(isColor(at(kW / 2, kH / 2), kRed));
    bone.transform().setPosition({2.5f, 0, 0});  // the bone moves right: so does the mesh
    draw();
    EXPECT_FALSE(isColor(at(kW / 2, kH / 2), kRed));
    const auto red = columnsOf(kH / 2, kRed);
    ASSERT_FALSE(red.empty());
    EXPECT_GT(red.front(), kW / 2);
}

TEST_F(RenderedFrame, RenderersSharingAMeshAndMaterialAreOneDrawCall) {
    camera();
    auto mesh = MeshFactory::box({0.2f, 0.2f, 0.2f});
    auto red = engine::makeMaterial(kRed, true);
    for (int i = 0; i < 50; ++i) {
        auto& o = GameObject::create("Copy");
        o.addComponent<MeshRenderer>(mesh, red);
        o.transform().setPosition({static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 2.f, 12});
    }
    draw();
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    EXPECT_EQ(renderer->stats().instances, 50);

    // Giving one of them its own material copy splits it into a batch of its own.
    e.activeScene().objects()[1]->getComponent<MeshRenderer>()->material()->color = kGreen;
    draw();
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    EXPECT_EQ(renderer->stats().instances, 50);
}

TEST_F(RenderedFrame, WhatIsBehindTheCameraIsCulled) {
    camera();
    box({0, 0, -5}, kRed);
    draw();
    EXPECT_EQ(renderer->stats().instances, 0);
    EXPECT_EQ(renderer->stats().culled, 1);
}

TEST_F(RenderedFrame, WorldToScreenPointFindsTheDrawnPixel) {
    Camera& cam = camera();
    cam.transform().setPosition({1, 2, -3});
    cam.transform().setEulerAngles({10, 20, 0});
    const glm::vec3 where{2.5f, 2.5f, 8};
    auto& o = box(where, kRed);
    o.transform().setLocalScale(glm::vec3(0.2f));
    draw();
    const glm::vec3 p = cam.worldToScreenPoint(where, kW, kH);
    ASSERT_GT(p.z, 0);
    EXPECT_TRUE(isColor(at(static_cast<int>(p.x), static_cast<int>(p.y)), kRed)) << p.x << "," << p.y;
}

TEST_F(RenderedFrame, TheSkyIsLighterAtTheHorizonThanAtTheTop) {
    auto& cam = GameObject::create("SkyCam").addComponent<Camera>();
    cam.clearMode = Camera::ClearMode::Sky;
    cam.fieldOfView = 90;
    draw();
    const glm::ivec3 top = at(kW / 2, kH - 1), horizon = at(kW / 2, kH / 2);
    EXPECT_GT(top.b, top.r);  // blue above
    EXPECT_GT(horizon.r + horizon.g, top.r + top.g);
}

// The sky is drawn behind what the opaque meshes left uncovered, and before glass, so a mesh
// keeps its own colour and the sky shows through a blended surface.
TEST_F(RenderedFrame, TheSkyFillsWhatMeshesLeaveAndShowsThroughGlass) {
    auto& cam = GameObject::create("SkyCam").addComponent<Camera>();
    cam.clearMode = Camera::ClearMode::Sky;
    const glm::vec3 solidAt{-1.5f, 0, 6}, glassAt{1.5f, 0, 6};
    box(solidAt, kRed);
    box(glassAt, {0, 0, 1, 0.5f});
    draw();
    const glm::vec3 solid = cam.worldToScreenPoint(solidAt, kW, kH), glass = cam.worldToScreenPoint(glassAt, kW, kH);
    EXPECT_TRUE(isColor(at(static_cast<int>(solid.x), static_cast<int>(solid.y)), kRed));
    const glm::ivec3 through = at(static_cast<int>(glass.x), static_cast<int>(glass.y));
    EXPECT_GT(through.b, through.r);
    EXPECT_GT(through.r + through.g, 60) << "a quarter of the sky comes through the two faces of the glass";
    const glm::ivec3 sky = at(kW / 2, kH - 1);
    EXPECT_GT(sky.b, 150);
    EXPECT_GT(sky.g, sky.r);
}

// A lake of two triangles stretching far past the fog: fogged by each pixel's own distance,
// clear under the camera and fog at the horizon (fog worked out at its far corners would
// cover it all).
TEST_F(RenderedFrame, AHugeSurfaceIsFoggedByEachPixelsDistance) {
    auto& settings = GameObject::create("Settings").addComponent<engine::RenderSettings>();
    settings.fogStart = 2;
    settings.fogEnd = 8;
    settings.fogColor = glm::vec3(kBlue);
    Camera& cam = camera();
    cam.farClipPlane = 3000;
    cam.transform().setPosition({0, 1, 0});
    cam.transform().setEulerAngles({20, 0, 0});  // the horizon 10 degrees below the top
    auto& lake = GameObject::create("Lake");
    lake.addComponent<MeshRenderer>(MeshFactory::plane(1.f, 1), engine::makeMaterial(glm::vec4(1.f), false));
    lake.transform().setLocalScale({2000, 1, 2000});
    draw();
    EXPECT_TRUE(isColor(at(kW / 2, 0), glm::vec4(1.f))) << "a metre below the camera";
    EXPECT_TRUE(isColor(at(kW / 2, 68), kBlue)) << "5 degrees below the horizon: 12 m out";
}

namespace {

// A texture the driver cannot hold is reported, once, instead of drawing garbage or nothing
// without a word; a good upload says nothing.
TEST_F(RenderedFrame, AMeshDrawnFacetedLooksLikeOneMadeFlatShaded) {
    camera();
    auto sphere = [](bool made) {
        auto m = MeshFactory::sphere(1.f, 10, 8);
        MeshFactory::paint(*m, {0.9f, 0.6f, 0.2f, 1.f});
        if (made) MeshFactory::makeFlatShaded(*m);
        else m->setFaceted(true);
        return m;
    };
    auto& o = GameObject::create("Ball");
    auto& r = o.addComponent<MeshRenderer>(sphere(true), engine::makeMaterial(glm::vec4(1.f), true));
    o.transform().setPosition({0, 0, 3.f});
    draw();
    const auto madeFlat = pixels;
    r.mesh = sphere(false);
    draw();
    EXPECT_EQ(pixels, madeFlat);
    EXPECT_NE(at(kW / 2, kH / 2), glm::ivec3(0));  // the ball is there
}

TEST_F(RenderedFrame, AMeshOfMoreVerticesThanSixteenBitsCountIsDrawnWhole) {
    camera();
    // 65536 vertices piled up behind the camera, then the one triangle that is drawn: its
    // indices need 32 bits.
    std::vector<glm::vec3> positions(1u << 16, glm::vec3(0, 0, -10));
    positions.insert(positions.end(), {{-2, -2, 5}, {0, 2, 5}, {2, -2, 5}});
    auto mesh = std::make_shared<engine::Mesh>("Big");
    mesh->setPositions(std::move(positions));
    ASSERT_TRUE(mesh->setIndices(0, {1u << 16, (1u << 16) + 1, (1u << 16) + 2}));
    GameObject::create("Big").addComponent<MeshRenderer>(mesh, engine::makeMaterial(kGreen, false));
    draw();
    EXPECT_TRUE(isColor(at(kW / 2, kH / 2), kGreen));
}

TEST_F(RenderedFrame, AnUploadTheDriverRefusesIsReportedWithOneLine) {
    std::vector<std::string> lines;
    engine::LogCapture capture{[&lines](const std::string& line) { lines.push_back(line); }};
    GLint most = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    EXPECT_TRUE(engine::GlContext::uploaded("a small texture"));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, most + 1, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    EXPECT_FALSE(engine::GlContext::uploaded("a texture too wide"));
    glDeleteTextures(1, &tex);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("a texture too wide"), std::string::npos) << lines[0];
    EXPECT_TRUE(engine::GlContext::uploaded("nothing")) << "the error state was cleared";
}

}  // namespace
