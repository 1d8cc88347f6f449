// Offscreen frame time at 1280x720 on this machine's GL (Mesa llvmpipe in CI): a race-sized
// scene of 2,000 objects (props in a dozen materials around a ribbon track on rolling
// ground) seen by a chase camera, plus a corner map camera that draws the track's path
// line, and the showroom.
// Reports ms a frame and fps; the budget is 100 fps.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "scenes/Scenes.h"
#include "scenes/screens/ShowroomScene.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::GameObject;
using engine::MeshFactory;

// Fills the scene being loaded in dependency order: the control points in `loop` come first
// because the ribbon, the props and the map line are all sampled from them. Changing those points
// moves all three together.
void buildRaceSizedScene() {
    GameObject::create("Sun").addComponent<engine::Light>();
    GameObject::create("Sun").transform().setEulerAngles({50, -30, 0});
    engine::TerrainParams land;
    land.size = 600;
    land.cells = 96;
    land.flatRadius = 120;
    // One material shared by all 36 ground tiles.
    auto grass = engine::makeMaterial(glm::vec4(1.f));
    constexpr int kTiles = 6;
    for (int x = 0; x < kTiles; ++x)
        for (int z = 0; z < kTiles; ++z)
            GameObject::create("Ground").addComponent<engine::MeshRenderer>(
                MeshFactory::terrainTile(land, x, z, kTiles), grass);
    // Sixteen control points on an ellipse of 90 by 60 around the origin, without repeating the
    // first; i = 4 gives about (0, 0.2, 60). The 0.2 lifts the road off the ground.
    std::vector<glm::vec3> loop;
    for (int i = 0; i < 16; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 16.f;
        loop.push_back({std::cos(a) * 90.f, 0.2f, std::sin(a) * 60.f});
    }
    // The cross-section is 10 wide, with a 0.4 bevel on each side rising to a top at 0.15.
    GameObject::create("Track").addComponent<engine::MeshRenderer>(
        MeshFactory::ribbon(loop, {{-5, 0}, {-4.6f, 0.15f}, {4.6f, 0.15f}, {5, 0}}, 400),
        engine::makeMaterial({0.3f, 0.3f, 0.34f, 1.f}));

    const std::shared_ptr<engine::Mesh> meshes[] = {MeshFactory::box(), MeshFactory::cylinder(0.4f, 2.f, 12),
                                                    MeshFactory::cone(1.f, 3.f, 8), MeshFactory::sphere(0.6f, 12, 8)};
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (int m = 0; m < 12; ++m)
        materials.push_back(engine::makeMaterial(
            {0.3f + 0.05f * static_cast<float>(m), 0.8f - 0.05f * static_cast<float>(m), 0.4f, 1.f}));
    // Since 4 divides 12, each material only ever meets one mesh (material 5 always gets mesh 1),
    // so the 2,000 props make 12 mesh and material pairs, not 48.
    for (int i = 0; i < 2000; ++i) {
        auto& o = GameObject::create("Prop");
        o.addComponent<engine::MeshRenderer>(meshes[i % 4], materials[static_cast<std::size_t>(i % 12)]);
        // Along both sides of the track, like fences, trees and spectators.
        const float t = static_cast<float>(i) / 2000.f;
        const glm::vec3 c = MeshFactory::catmullRomClosed(loop, t);
        // Even props go outward and odd ones inward, 8 to 14 from the centre line: i = 0 gives +8,
        // i = 1 gives -9. The smallest offset still clears the road's half width of 5.
        const float side = (i % 2 == 0 ? 1.f : -1.f) * (8.f + static_cast<float>(i % 7));
        // The offset runs along the line from the origin, not the curve's true normal. That needs
        // a loop that circles the origin without touching it, or normalize would divide by zero.
        o.transform().setPosition(c + glm::normalize(glm::vec3(c.x, 0, c.z)) * side + glm::vec3(0, 1, 0));
    }
    // The minimap: the track's centre line on a layer of its own, seen only by the map camera.
    constexpr int kMapLayer = 9;
    auto& path = GameObject::create("MapPath");
    path.setLayer(kMapLayer);
    auto& line = path.addComponent<engine::LineRenderer>();
    std::vector<glm::vec3> centre;
    // Stops at t = 0.995, so the first point is not repeated; `loop` closes the gap.
    for (int i = 0; i < 200; ++i) centre.push_back(MeshFactory::catmullRomClosed(loop, static_cast<float>(i) / 200.f));
    line.setPositions(std::move(centre));
    line.loop = true;
    line.width = 6;
    auto& chase = GameObject::create("ChaseCamera").addComponent<engine::Camera>();
    chase.farClipPlane = 800;
    // Clears only bit 9, the complement of the map camera's mask, so neither camera draws the
    // other's objects.
    chase.cullingMask &= ~(1u << kMapLayer);
    chase.transform().setPosition({90, 4, -10});
    chase.transform().lookAt({80, 1, 30});
    auto& map = GameObject::create("MapCamera").addComponent<engine::Camera>();
    map.rect = {0.75f, 0.7f, 0.23f, 0.28f};
    map.depth = 1;
    map.useFog = false;
    map.clearMode = engine::Camera::ClearMode::SolidColor;
    map.cullingMask = 1u << kMapLayer;
    map.transform().setPosition({0, 250, 0});
    map.transform().setEulerAngles({90, 0, 0});
}

// The window is opened first because the renderer needs its GL context, and being declared first
// it is also destroyed last, after the engine and renderer.
void renderFrames(benchmark::State& state, const std::function<void()>& build) {
    engine::WindowConfig config;
    config.offscreen = true;
    auto window = engine::Window::open(config);
    if (!window) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    engine::SceneRenderer renderer;
    engine::Engine e;
    e.loadSceneFrom("Bench", build);
    const glm::ivec2 size = window->pixelSize();
    const engine::Scene* scenes[] = {&e.persistentScene(), &e.activeScene()};
    for (int i = 0; i < 3; ++i) renderer.render(scenes, size.x, size.y, 1.f / 60);  // uploads, warm-up
    // Drains the warm-up work so it isn't charged to the first timed frame.
    glFinish();
    double cpuMs = 0;
    for (auto _ : state) {
        e.frame(1.f / 60);
        const auto t0 = std::chrono::steady_clock::now();
        renderer.render(scenes, size.x, size.y, 1.f / 60);
        // Stops before glFinish, so `submit_ms` covers the render call alone, while the
        // benchmark's own time also includes the engine frame and the finish.
        cpuMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        glFinish();  // the software rasteriser's work belongs to the frame
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["submit_ms"] = cpuMs / static_cast<double>(state.iterations());
    state.counters["draws"] = renderer.stats().drawCalls;
    state.counters["meshes"] = renderer.stats().instances;
    state.counters["culled"] = renderer.stats().culled;
    state.counters["vertices"] = static_cast<double>(renderer.stats().vertices);
    state.SetLabel(std::to_string(size.x) + "x" + std::to_string(size.y));
}

void BM_RaceSizedSceneFrame(benchmark::State& state) { renderFrames(state, buildRaceSizedScene); }
// Wall time is needed because the rasteriser works on other threads, which the default main-thread
// CPU time would miss; the `fps` rate uses it too.
BENCHMARK(BM_RaceSizedSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShowroomFrame(benchmark::State& state) {
    renderFrames(state, [] { scenes::buildShowroomScene(); });
}
BENCHMARK(BM_ShowroomFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
