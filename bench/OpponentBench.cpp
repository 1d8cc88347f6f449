// One physics step of a race with 8 opponents riding round a loop: their sensor rays, route
// steering, drive and pedalling, the wheels and Bullet's step. Reports the rays actually cast
// per step (the sensor pass stops at its first hit, at most 5 per rider) and the heap
// allocations a step makes (none).
#include "AllocationCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/Prefs.h"
#include "opponents/EnemyMover.h"
#include "opponents/EnemyPedalControls.h"
#include "scenes/prefabs/OpponentBicycle.h"
#include "scenes/tracks/TrackLayout.h"
#include "shell/tarnwell_engine.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kLoop = R"({
  "name": "BenchLoop", "width": 10,
  "points": [[0, -40, 0], [0, 0, 0], [0, 40, 0], [7, 58, 0], [25, 65, 0], [43, 58, 0],
             [50, 40, 0], [50, 0, 0], [50, -40, 0], [43, -58, 0], [25, -65, 0], [7, -58, 0]]
})";

std::vector<opponents::EnemyMover*> buildRace(int riders) {
    std::string error;
    const auto layout = scenes::TrackLayout::parse(kLoop, error);
    for (int i = -2; i <= 3; ++i)
        for (int k = -3; k <= 3; ++k) {
            engine::GameObject& g = engine::GameObject::create("ground");
            g.setTag("Track");
            g.transform().setPosition({40.f * static_cast<float>(i), -0.5f, 40.f * static_cast<float>(k)});
            g.addComponent<engine::BoxCollider>(glm::vec3(40.f, 1.f, 40.f));
        }
    const auto grid = layout->startGrid(riders);
    const auto lines = scenes::opponentLinesForGrid(*layout, grid);
    std::vector<opponents::EnemyMover*> movers;
    for (int i = 0; i < riders; ++i) {
        const auto& slot = grid[static_cast<std::size_t>(i)];
        engine::GameObject& bike =
            scenes::buildOpponentBicycle(slot.position, engine::mathf::lookRotation(slot.forward),
                                         scenes::opponentRoute(*layout, lines[static_cast<std::size_t>(i)]));
        movers.push_back(bike.getComponent<opponents::EnemyMover>());
    }
    return movers;
}

void stepRace(benchmark::State& state, bool sway) {
    engine::Engine e;
    e.prefs().setInt("Game_Play_Count", 10);
    auto movers = buildRace(8);
    if (!sway)
        for (auto* m : movers) m->pedals->getComponent<opponents::EnemyPedalControls>()->setEnabled(false);
    shell::tarnwell_engine::gameStatus = shell::GameState::gamePlay;
    for (int i = 0; i < 500; ++i) e.frame(0.02f);  // 10 s: the field is up to speed and spread out
    long rays = 0;
    const long before = bench::allocationCount();
    for (auto _ : state) {
        e.frame(0.02f);  // one frame of one physics step
        for (auto* m : movers) rays += m->sensorRaysCast;
    }
    state.counters["allocs/step"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["rays_per_step"] = static_cast<double>(rays) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}

void BM_PhysicsStepWith8Opponents(benchmark::State& state) { stepRace(state, true); }
// The same without the crank's sway of the centre of mass: what moving it every step costs.
void BM_PhysicsStepWith8OpponentsNoSway(benchmark::State& state) { stepRace(state, false); }

}  // namespace

BENCHMARK(BM_PhysicsStepWith8Opponents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepWith8OpponentsNoSway)->Unit(benchmark::kMicrosecond);
