// A classic race while the ad configuration server hangs: the probe and the three posts stay
// open (a server on the loopback address that takes them and never answers), and the race's
// frames must not feel it. Reports the slowest and the mean frame in CPU milliseconds of the
// loop's own thread over 3000 racing frames (the budget: every frame under 20 ms), and how
// many transfers were still open at the end (4: the frames ran while all of them hung) and
// whether the race was still in play.
#include "ads/AdEngine.h"
#include "bike/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "frontend/startScript.h"
#include "racemodel/RaceModes.h"
#include "scenes/Scenes.h"
#include "scenes/screens/BootScene.h"
#include "shell/tarnwell_engine.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kFrames = 3000;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Takes every request and holds it until the bench is over (at most 60 s).
struct HangingServer {
    httplib::Server server;
    std::atomic<bool> over{false};
    std::thread thread;
    int port = 0;
    HangingServer() {
        auto hang = [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 600 && !over; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            res.set_content("6", "text/plain");
        };
        server.Get(".*", hang);
        server.Post(".*", hang);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));  // `stop` needs it
    }
    ~HangingServer() {
        over = true;
        server.stop();
        thread.join();
    }
};

void BM_RaceFramesWhileTheAdServerHangs(benchmark::State& state) {
    HangingServer server;
    double slowest = 0, total = 0;
    for (auto _ : state) {
        engine::resetProcessState();
        ads::AdEngine::serverAddress = "http://127.0.0.1:" + std::to_string(server.port);
        engine::Engine e;
        e.prefs().setInt("Privacy", 1);
        e.prefs().setInt("is_tutorial", 0);
        bike::Autopilot::riding = true;
        scenes::registerScenes();
        const racemodel::RaceMode& track = racemodel::kRaceModes[1];
        frontend::startScript::setRaceParameters(track.mode, 3);
        e.loadSceneFrom("Boot", scenes::buildPersistentObjects);
        e.loadSceneNow(track.scene);
        scenes::coverDirectStart();
        while (shell::tarnwell_engine::gameStatus != shell::GameState::gamePlay && engine::Time::time() < 60)
            e.frame(kFrame);
        for (int i = 0; i < kFrames; ++i) {
            const double before = threadCpuMs();
            e.frame(kFrame);
            const double spent = threadCpuMs() - before;
            slowest = std::max(slowest, spent);
            total += spent;
        }
        state.counters["openTransfers"] = ads::AdEngine::_instance ? ads::AdEngine::_instance->openTransfers() : 0;
        // 1: the frames measured were a race in play (not a countdown or a result).
        state.counters["racing"] = shell::tarnwell_engine::gameStatus == shell::GameState::gamePlay ? 1 : 0;
    }
    state.counters["slowestFrameMs"] = slowest;
    state.counters["meanFrameMs"] = total / (kFrames * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RaceFramesWhileTheAdServerHangs)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
