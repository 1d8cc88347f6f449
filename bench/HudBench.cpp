// What the race HUD costs a frame on the real classic track with a full field: the standings
// board filled from the race order, the minimap following the player, and the place, lap and
// speed read-outs; then the same with the HUD canvas laid out and meshed (GL-free). Every
// rider's speed changes each frame, so every row's text is new. Each prints the heap
// allocations per frame after warm-up, which must stay 0.
#include "AllocationCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiMeshBuilder.h"
#include "frontend/startScript.h"
#include "race/Game_Statics.h"
#include "race/MiniMapPath.h"
#include "race/RaceManager.h"
#include "racemodel/Car.h"
#include "racemodel/RaceController.h"
#include "scenes/Scenes.h"
#include "scenes/screens/BootScene.h"
#include "shell/GameTypes.h"

#include <benchmark/benchmark.h>

namespace {

class HudFrame {
public:
    HudFrame() {
        scenes::registerScenes();
        frontend::startScript::setRaceParameters(shell::GameModes::classicRace, 3);
        engine_.loadSceneFrom("Boot", scenes::buildPersistentObjects);
        engine_.loadSceneNow("ClassicRaceMode");
        for (int i = 0; i < 10; ++i) engine_.frame(1.f / 60.f);
        board_ = engine::GameObject::find("Game_Statics")->getComponent<race::Game_Statics>();
        map_ = engine::GameObject::find("MiniMapPath")->getComponent<race::MiniMapPath>();
        racemodel::RaceController::playerCyclePos = 6;  // the player's own row is in use too
    }

    void refresh() {
        ++frame_;
        int i = 0;
        for (auto& car : racemodel::RaceController::raceController->newwCarlist)
            if (car) car->currentSpeed = static_cast<float>((frame_ + 7 * i++) % 50);
        board_->refresh();
        map_->update();
        race::RaceManager::raceManager->ShowPlayerPosition();
    }

    int riders() const { return static_cast<int>(racemodel::RaceController::raceController->newwCarlist.size()); }

private:
    engine::Engine engine_;
    race::Game_Statics* board_ = nullptr;
    race::MiniMapPath* map_ = nullptr;
    int frame_ = 0;
};

template <typename Frame>
void measure(benchmark::State& state, int riders, Frame&& frame) {
    for (int i = 0; i < 120; ++i) frame();  // warm-up: text capacities, glyphs, every digit
    const long before = bench::allocationCount();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const double perFrame =
        frames ? static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames) : 0;
    state.counters["allocs/frame"] = perFrame;
    state.counters["riders"] = riders;
    std::printf("hud frame: %.3f allocations per frame with %d riders\n", perFrame, riders);
}

void BM_HudRefresh(benchmark::State& state) {
    HudFrame hud;
    measure(state, hud.riders(), [&] { hud.refresh(); });
}
BENCHMARK(BM_HudRefresh)->Unit(benchmark::kMicrosecond);

void BM_HudRefreshAndMesh(benchmark::State& state) {
    HudFrame hud;
    engine::ui::UiMeshBuilder builder;
    measure(state, hud.riders(), [&] {
        hud.refresh();
        builder.build(1280, 720);
        benchmark::DoNotOptimize(builder.mesh().vertices().data());
    });
}
BENCHMARK(BM_HudRefreshAndMesh)->Unit(benchmark::kMicrosecond);

}  // namespace
