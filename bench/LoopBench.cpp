// The frame loop's own cost: one frame with 1,000 behaviours that do a little work each, all in
// the default phase and spread over the five execution phases (created in mixed order).
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

struct Spinner : engine::Behaviour {
    float angle = 0;
    void fixedUpdate() override { angle += 90.f * engine::Time::deltaTime(); }
    void update() override { transform().setLocalEulerAngles({0, angle, 0}); }
};

void runFrames(benchmark::State& state, engine::Engine& e) {
    e.frame(1.f / 60);  // starts
    for (auto _ : state) e.frame(1.f / 60);
    state.SetItemsProcessed(state.iterations());  // items/s = frames per second of loop work
}

void BM_LoopFrameWith1000Behaviours(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 1000; ++i) engine::GameObject::create("spinner").addComponent<Spinner>();
    runFrames(state, e);
}

void BM_LoopFrameWith1000BehavioursInPhases(benchmark::State& state) {
    using engine::ExecutionPhase;
    constexpr std::array<ExecutionPhase, 5> phases{ExecutionPhase::Presentation, ExecutionPhase::Input,
                                                   ExecutionPhase::Vehicle, ExecutionPhase::Race,
                                                   ExecutionPhase::Controls};
    engine::Engine e;
    for (int i = 0; i < 1000; ++i)
        engine::GameObject::create("spinner").addComponent<Spinner>().setExecutionOrder(phases[i % phases.size()]);
    runFrames(state, e);
}

}  // namespace

BENCHMARK(BM_LoopFrameWith1000Behaviours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoopFrameWith1000BehavioursInPhases)->Unit(benchmark::kMicrosecond);
