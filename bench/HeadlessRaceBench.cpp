// A whole headless race: one track in its own mode (the argument: 0 the classic race, 1 the
// checkpoint, 2 the elimination, 3 the time trial), three laps' worth of race parameters, the
// autopilot on the player's bicycle, from the start signal to the result, one race an
// iteration. It reports how many seconds of
// race the loop simulates per second of the process's CPU time (the budget asks for 300), the
// heap allocations of a steady frame (racing, past the first two seconds) and how many of a
// race's steady frames allocated at all, the peak resident memory (the seed search's races
// included) and the riders raced.
//
// ZORVIK_RIDERS=N (the player and N-1 opponents) picks the first seed whose draw of the field
// gives that many riders; it is read here only, never by the game, so the game's own seeded
// draw stays as it is. The seeds draw 4 to 8 opponents on the track's nine-slot grid, so N runs
// from 5 to 9; any other N is reported as an error. Unset, the full field races.
// scripts/headless-speed runs this several times and prints the medians.
#include "AllocationCounter.h"

#include "bike/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "frontend/startScript.h"
#include "racemodel/RaceController.h"
#include "racemodel/RaceModes.h"
#include "scenes/Scenes.h"
#include "scenes/screens/BootScene.h"
#include "shell/tarnwell_engine.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kLaps = 3;

bool is(shell::GameState s) { return shell::tarnwell_engine::gameStatus == s; }

// A race of `track`'s mode (a row of the mode table) on its own track, drawn for kLaps, past
// its intro and countdown (the intro's hand-over without its fly-around), the autopilot riding.
void startThreeLapRace(engine::Engine& e, const racemodel::RaceMode& track) {
    bike::Autopilot::riding = true;
    scenes::registerScenes();
    frontend::startScript::setRaceParameters(track.mode, kLaps);
    e.prefs().setInt("is_tutorial", 0);  // a returning player's race: no tutorial steps on the checkpoint track
    e.loadSceneFrom("Boot", scenes::buildPersistentObjects);
    e.loadSceneNow(track.scene);
    scenes::coverDirectStart();
    while (!is(shell::GameState::gamePlay) && engine::Time::time() < 60) e.frame(kFrame);
}

int ridersOf() { return static_cast<int>(racemodel::RaceController::raceController->allCars.size()); }

// The riders asked for by ZORVIK_RIDERS (0 when unset: the full field, which the seeds draw
// as the most riders).
int wantedRiders() {
    const char* v = std::getenv("ZORVIK_RIDERS");
    return v ? std::atoi(v) : 0;
}

// The first seed that draws `riders` riders (0: the most any seed draws).
bool seedFor(int riders, const racemodel::RaceMode& track, engine::EngineConfig& c) {
    const int wanted = riders > 0 ? riders : 9;
    for (c.seed = 1; c.seed < 200; ++c.seed) {
        engine::resetProcessState();
        engine::Engine probe(c);
        startThreeLapRace(probe, track);
        if (ridersOf() == wanted) break;
    }
    engine::resetProcessState();
    return c.seed < 200;
}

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

void BM_HeadlessThreeLapRace(benchmark::State& state) {
    const racemodel::RaceMode& track = racemodel::kRaceModes.at(static_cast<std::size_t>(state.range(0)));
    engine::EngineConfig config;
    const int riders = wantedRiders();
    if (!seedFor(riders, track, config)) {
        state.SkipWithError(("no seed draws " + std::to_string(riders) + " riders (the field is 5 to 9)").c_str());
        return;
    }
    double raceSeconds = 0, cpuSeconds = 0, steadyAllocs = 0, steadyFrames = 0, allocatingFrames = 0;
    int raced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::resetProcessState();
        engine::Engine e(config);
        startThreeLapRace(e, track);
        raced = ridersOf();
        state.ResumeTiming();
        const double cpuBefore = processCpuSeconds();
        const double clockBefore = engine::Time::time();
        for (int frame = 0; !is(shell::GameState::gameOver) && frame < 60 * 900; ++frame) {
            const long allocsBefore = bench::allocationCount();
            e.frame(kFrame);
            // Steady: warm (every lazily made buffer exists) and still racing after the frame.
            if (frame < 120 || !is(shell::GameState::gamePlay)) continue;
            const long made = bench::allocationCount() - allocsBefore;
            ++steadyFrames;
            steadyAllocs += static_cast<double>(made);
            if (made > 0) ++allocatingFrames;
        }
        cpuSeconds += processCpuSeconds() - cpuBefore;
        raceSeconds += engine::Time::time() - clockBefore;
    }
    state.counters["sim_s_per_cpu_s"] = cpuSeconds > 0 ? raceSeconds / cpuSeconds : 0;
    state.counters["race_s"] = raceSeconds / static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = steadyFrames > 0 ? steadyAllocs / steadyFrames : 0;
    state.counters["allocating_frames"] = allocatingFrames / static_cast<double>(state.iterations());
    state.counters["peak_rss_mb"] = peakRssMb();
    state.counters["riders"] = raced;
    state.SetLabel(std::string(track.scene) + ", seed " + std::to_string(config.seed));
}

}  // namespace

BENCHMARK(BM_HeadlessThreeLapRace)
    ->ArgName("track")
    ->DenseRange(0, static_cast<int>(racemodel::kRaceModes.size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
