// The race's own costs on the real classic track: the 0.2 s race order refresh with nine
// racers, and one whole headless frame of the race scene once it is running.
#include "AllocationCounter.h"

#include "engine/Engine.h"
#include "frontend/startScript.h"
#include "opponents/RaceController.h"
#include "scenes/BootScene.h"
#include "scenes/Scenes.h"
#include "shell/tarnwell_engine.h"

#include <benchmark/benchmark.h>

namespace {

// A classic race with the full field of eight opponents, past its countdown.
void startRace(engine::Engine& e) {
    scenes::registerScenes();
    frontend::startScript::setRaceParameters(shell::GameModes::classicRace, 3);
    e.loadSceneFrom("Boot", scenes::buildPersistentObjects);
    e.loadSceneNow("ClassicRaceMode");
    e.run(5.f, 1.f / 60.f);
}

// The seed decides how many opponents race; this one draws all eight.
engine::EngineConfig fullField() {
    engine::EngineConfig c;
    c.seed = 8;
    return c;
}

void BM_RaceOrderRefreshNineRacers(benchmark::State& state) {
    engine::Engine e(fullField());
    startRace(e);
    auto& order = *opponents::RaceController::raceController;
    for (auto _ : state) order.ManualUpdate();
    state.counters["racers"] = static_cast<double>(order.allCars.size());
}

void BM_RaceSceneFrameHeadless(benchmark::State& state) {
    engine::Engine e(fullField());
    startRace(e);
    const long before = bench::allocationCount();
    for (auto _ : state) e.frame(1.f / 60.f);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["speedup_x"] = benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_RaceOrderRefreshNineRacers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceSceneFrameHeadless)->Unit(benchmark::kMicrosecond);
