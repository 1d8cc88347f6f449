// What synthesising every game sound at start costs (budget: well under 100 ms), and the
// same per clip for the biggest ones.
#include "scenes/sounds/SoundBank.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SoundBankMake(benchmark::State& state) {
    const int rate = static_cast<int>(state.range(0));
    for (auto _ : state) {
        scenes::SoundBank bank = scenes::SoundBank::make(rate);
        benchmark::DoNotOptimize(bank);
    }
    state.SetLabel("every clip of the game at " + std::to_string(rate) + " Hz");
}
BENCHMARK(BM_SoundBankMake)->Arg(22050)->Arg(44100)->Unit(benchmark::kMillisecond);

}  // namespace
