// The frame loop's own cost: one frame with 1,000 behaviours that do a little work each.
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <benchmark/benchmark.h>

namespace {

struct Spinner : engine::Behaviour {
    float angle = 0;
    void fixedUpdate() override { angle += 90.f * engine::Time::deltaTime(); }
    void update() override { transform().setLocalEulerAngles({0, angle, 0}); }
};

void BM_FrameWith1000Behaviours(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 1000; ++i) engine::GameObject::create("spinner").addComponent<Spinner>();
    e.frame(1.f / 60);  // starts
    for (auto _ : state) e.frame(1.f / 60);
    state.SetItemsProcessed(state.iterations());  // items/s = frames per second of loop work
}

} // namespace

BENCHMARK(BM_FrameWith1000Behaviours)->Unit(benchmark::kMicrosecond);
