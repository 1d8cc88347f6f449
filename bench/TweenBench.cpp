// What the tween phase of a frame costs with many UI animations running at once (they are
// advanced every frame; advancing allocates nothing).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenFactories.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_TweenAdvance(benchmark::State& state) {
    engine::Engine e;
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<std::size_t>(count));
    auto& holder = engine::GameObject::create("holder");
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        engine::tweenTo<float>(
            &holder, [v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1.f)
            .setLoops(-1, engine::LoopType::Yoyo)
            .setEase(engine::Ease::InOutCubic);
    }
    e.frame(1.f / 60);  // tweens start on the frame after they are made
    for (auto _ : state) {
        e.tweens().advance(1.f / 60, 1.f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel("running tweens advanced per frame");
}
BENCHMARK(BM_TweenAdvance)->Arg(100)->Arg(1000);

}  // namespace
