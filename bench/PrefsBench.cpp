// What a frame pays for the profile: a write plus its end-of-frame commit on a real file, and the
// commit of a frame that wrote nothing (every frame pays that one).
#include "engine/storage/Prefs.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

namespace {

// A profile file in a fresh temporary directory, removed afterwards.
class TempProfile {
public:
    TempProfile() {
        std::string tmpl = std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX";
        if (mkdtemp(tmpl.data())) dir_ = tmpl;
    }
    ~TempProfile() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string path() const { return dir_ + "/profile.db"; }

private:
    std::string dir_;
};

void BM_SetIntThenCommit(benchmark::State& state) {
    TempProfile file;
    auto prefs = engine::Prefs::open(file.path());
    const std::string key = "coins";
    int coins = 0;
    for (auto _ : state) {
        prefs->setInt(key, ++coins);
        benchmark::DoNotOptimize(prefs->commit());
    }
}
BENCHMARK(BM_SetIntThenCommit);

void BM_CommitWithNothingPending(benchmark::State& state) {
    TempProfile file;
    auto prefs = engine::Prefs::open(file.path());
    prefs->setInt("coins", 1);
    prefs->commit();
    for (auto _ : state) benchmark::DoNotOptimize(prefs->commit());
}
BENCHMARK(BM_CommitWithNothingPending);

}  // namespace
