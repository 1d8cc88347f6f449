// The cost of the player's bicycle per physics step: its own force model alone (the effects
// gathered and the chassis step), and one whole step of the bicycle riding round in circles
// (force model, wheels, Bullet). Both report the heap allocations a step makes: none.
#include "AllocationCounter.h"

#include "bike/bicycle_code.h"
#include "bike/controlHub.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "scenes/prefabs/PlayerBicycle.h"
#include "shell/tarnwell_engine.h"

#include <benchmark/benchmark.h>

namespace {

double perIteration(long count, const benchmark::State& state) {
    return static_cast<double>(count) / static_cast<double>(state.iterations());
}

struct Ride {
    engine::Engine e;
    bike::controlHub* hub = nullptr;
    bike::bicycle_code* cycle = nullptr;

    Ride() {
        engine::GameObject& ground = engine::GameObject::create("ground");
        ground.setTag("Track");  // the road: the bicycle rides on it, never off it
        ground.transform().setPosition({0.f, -0.5f, 0.f});
        ground.addComponent<engine::BoxCollider>(glm::vec3(1000.f, 1.f, 1000.f));
        hub = &engine::GameObject::create("gameScenario").addComponent<bike::controlHub>();
        cycle = scenes::buildPlayerBicycle({0.f, 0.f, 0.f}).getComponent<bike::bicycle_code>();
        hub->Vertical = 1.f;     // full pedalling ...
        hub->Horizontal = 0.3f;  // ... round a circle of about 20 m, so it never leaves the ground
        shell::tarnwell_engine::gameStatus = shell::GameState::gamePlay;
        e.frame(0.02f);  // starts
    }
};

// The force model of one physics step (what bicycle_code adds to a step), pedalling and steering.
void BM_BicycleForceModelStep(benchmark::State& state) {
    Ride ride;
    const long before = bench::allocationCount();
    for (auto _ : state) ride.cycle->fixedUpdate();
    state.counters["allocs/step"] = perIteration(bench::allocationCount() - before, state);
    state.SetItemsProcessed(state.iterations());
}

// One frame of exactly one physics step with the bicycle riding: the force model, both
// wheel colliders and the Bullet step of the scene.
void BM_BicycleRiddenStep(benchmark::State& state) {
    Ride ride;
    for (int i = 0; i < 100; ++i) ride.e.frame(0.02f);  // up to speed
    const long before = bench::allocationCount();
    for (auto _ : state) ride.e.frame(0.02f);
    state.counters["allocs/step"] = perIteration(bench::allocationCount() - before, state);
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_BicycleForceModelStep)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_BicycleRiddenStep)->Unit(benchmark::kMicrosecond);
