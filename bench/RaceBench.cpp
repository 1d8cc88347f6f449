// The race's own costs on the real tracks: the 0.2 s race order refresh with nine racers and
// one whole headless frame of the classic race once it is running, and one rendered frame of
// each track in its own mode at 1280x720 offscreen (scene and UI, with the software
// renderer's threads; the argument is the row of the mode table, as in the headless race).
#include "AllocationCounter.h"

#include "bike/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/render/Window.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/FramePainter.h"
#include "frontend/Quality.h"
#include "frontend/startScript.h"
#include "racemodel/RaceController.h"
#include "racemodel/RaceModes.h"
#include "scenes/Scenes.h"
#include "scenes/screens/BootScene.h"
#include "shell/tarnwell_engine.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <ctime>
#include <string>

namespace {

// A race of `track`'s mode on its own track (the classic race unless told) with the autopilot
// on the player's bicycle, past its intro and countdown.
void startRace(engine::Engine& e, const racemodel::RaceMode& track = racemodel::kRaceModes.front()) {
    bike::Autopilot::riding = true;
    scenes::registerScenes();
    frontend::startScript::setRaceParameters(track.mode, 3);
    e.prefs().setInt("is_tutorial", 0);  // a returning player's race: no tutorial steps on the checkpoint track
    e.loadSceneFrom("Boot", scenes::buildPersistentObjects);
    e.loadSceneNow(track.scene);
    scenes::coverDirectStart();
    while (shell::tarnwell_engine::gameStatus != shell::GameState::gamePlay && engine::Time::time() < 60)
        e.frame(1.f / 60.f);
}

// The seed decides how many opponents race: the first seed that draws all eight.
engine::EngineConfig fullField(const racemodel::RaceMode& track = racemodel::kRaceModes.front()) {
    engine::EngineConfig c;
    for (c.seed = 1; c.seed < 100; ++c.seed) {
        engine::resetProcessState();
        engine::Engine probe(c);
        startRace(probe, track);
        if (racemodel::RaceController::raceController->allCars.size() >= 9) break;
    }
    engine::resetProcessState();
    return c;
}

void BM_RaceOrderRefreshNineRacers(benchmark::State& state) {
    engine::Engine e(fullField());
    startRace(e);
    auto& order = *racemodel::RaceController::raceController;
    const long before = bench::allocationCount();
    for (auto _ : state) order.ManualUpdate();
    state.counters["racers"] = static_cast<double>(order.allCars.size());
    state.counters["allocs/refresh"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_RaceSceneFrameHeadless(benchmark::State& state) {
    engine::Engine e(fullField());
    startRace(e);
    e.run(2.f, 1.f / 60.f);  // warm: every lazily made buffer exists
    const long before = bench::allocationCount();
    double physicsMs = 0, frameMs = 0;
    for (auto _ : state) {
        e.frame(1.f / 60.f);
        for (double ms : e.phaseTimes().ms) frameMs += ms;
        physicsMs += e.phaseTimes().ms[engine::PhaseTimes::Fixed];
    }
    state.counters["physics_share"] = frameMs > 0 ? physicsMs / frameMs : 0;
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["speedup_x"] = benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate);
}

// CPU seconds of the whole process (every thread, the software rasteriser's included).
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double peakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kB on Linux
}

// Frames of `track`'s race rendered offscreen with the 3D scene at `renderScale`.
void renderedRaceFrames(benchmark::State& state, const racemodel::RaceMode& track, float renderScale,
                        const std::string& note = {}) {
    engine::WindowConfig config;
    config.offscreen = true;
    auto window = engine::Window::open(config);
    if (!window) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    engine::ui::FramePainter painter;
    engine::Engine e(fullField(track));
    e.setRenderScale(renderScale);
    const glm::ivec2 size = window->pixelSize();
    e.setRenderer([&] {
        painter.paint(e, size, engine::Time::deltaTime());
        glFinish();  // the software rasteriser's work belongs to the frame
    });
    startRace(e, track);
    e.run(2.f, 1.f / 60.f);  // warm: uploads, atlases, every lazily made buffer
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) e.frame(1.f / 60.f);
    state.counters["cpu_ms/frame"] =
        (processCpuSeconds() - cpuBefore) * 1000.0 / static_cast<double>(state.iterations());
    state.counters["draws"] = painter.sceneRenderer().stats().drawCalls;
    state.counters["meshes"] = painter.sceneRenderer().stats().instances;
    state.counters["vertices"] = static_cast<double>(painter.sceneRenderer().stats().vertices);
    state.counters["peak_rss_mb"] = peakRssMb();
    state.SetLabel(std::string(track.scene) + ", " + std::to_string(size.x) + "x" + std::to_string(size.y) + note);
}

void BM_RaceSceneFrameRendered(benchmark::State& state) {
    renderedRaceFrames(state, racemodel::kRaceModes.at(static_cast<std::size_t>(state.range(0))), 1.f);
}

// The classic race at each quality preset (0 low, 1 medium, 2 high).
void BM_RaceSceneFrameAtQuality(benchmark::State& state) {
    const auto quality = static_cast<frontend::Quality>(state.range(0));
    renderedRaceFrames(state, racemodel::kRaceModes.at(0), frontend::renderScaleOf(quality),
                       std::string(", ") + frontend::qualityName(quality));
}

}  // namespace

BENCHMARK(BM_RaceSceneFrameRendered)
    ->ArgName("track")
    ->DenseRange(0, static_cast<int>(racemodel::kRaceModes.size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK(BM_RaceSceneFrameAtQuality)
    ->ArgName("quality")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK(BM_RaceOrderRefreshNineRacers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceSceneFrameHeadless)->Unit(benchmark::kMicrosecond);
