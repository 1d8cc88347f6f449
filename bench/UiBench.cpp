// What the UI costs a frame, on the gallery menu with a HUD timer that changes every frame:
// laying out and meshing every canvas (GL-free, as headless runs would), a pointer raycast,
// and the full GL draw on the offscreen driver. Each prints the heap allocations per frame
// after warm-up, which must stay 0.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/UiRenderer.h"
#include "scenes/screens/UiGalleryScene.h"

#include <SDL.h>
#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Ticks the HUD timer the way a race does: a new string every frame.
class HudClock {
public:
    HudClock() : text_(engine::GameObject::find("Timer")->getComponent<engine::ui::Text>()) {}
    void tick() {
        ++frame_;
        std::snprintf(buf_, sizeof buf_, "%d:%02d.%02d", frame_ / 3600, (frame_ / 60) % 60, (frame_ % 60) * 100 / 60);
        text_->setText(buf_);
    }

private:
    engine::ui::Text* text_;
    int frame_ = 0;
    char buf_[32] = {};
};

template <typename Frame>
void measure(benchmark::State& state, Frame&& frame) {
    for (int i = 0; i < 120; ++i) frame();  // warm-up: atlases, buffers, every timer digit
    const long before = bench::allocationCount();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
}

void BM_UiLayoutAndMesh(benchmark::State& state) {
    engine::Engine e;
    e.loadSceneFrom(scenes::kUiGalleryScene, scenes::buildUiGalleryScene);
    engine::ui::UiMeshBuilder builder;
    HudClock clock;
    measure(state, [&] {
        clock.tick();
        builder.build(1280, 720);
        benchmark::DoNotOptimize(builder.mesh().vertices().data());
    });
    state.counters["vertices"] = static_cast<double>(builder.mesh().vertices().size());
    state.counters["batches"] = static_cast<double>(builder.mesh().batches().size());
}
BENCHMARK(BM_UiLayoutAndMesh)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
    engine::Engine e;
    e.loadSceneFrom(scenes::kUiGalleryScene, scenes::buildUiGalleryScene);
    engine::ui::EventSystem events;
    measure(state, [&] { benchmark::DoNotOptimize(events.raycast({1030, 470})); });
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);

void BM_UiDrawOffscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video driver");
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_Window* window = SDL_CreateWindow("ui-bench", 0, 0, 1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        state.SkipWithError("no GL context");
    } else {
        SDL_GL_MakeCurrent(window, context);
        engine::Engine e;
        e.loadSceneFrom(scenes::kUiGalleryScene, scenes::buildUiGalleryScene);
        HudClock clock;
        {
            engine::ui::UiRenderer renderer;
            measure(state, [&] {
                clock.tick();
                glClear(GL_COLOR_BUFFER_BIT);
                renderer.draw(1280, 720);
                glFinish();
            });
        }
        SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_UiDrawOffscreen)->Unit(benchmark::kMicrosecond);

}  // namespace
