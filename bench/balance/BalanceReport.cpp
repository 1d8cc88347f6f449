// The balance report: how a race goes for riders of each autopilot skill against the field
// at a given level, judged by numbers rather than by a feeling. It rides N seeds of one track
// headless per (skill, level, races played) and prints, per row, the win rate, the podium rate,
// the median place, the median gap from first to fourth when the race was decided
// (race.finishGap) and the median time the player's nitro burned in a race. Not a timed test:
// it only counts outcomes.
//
//   zorvik_balance [--seeds N] [--laps L] [--track SCENE] [--skill S] [--level L] [--played P]
//
// Without --skill, --level or --played it rides the usual rows: each skill at level 1 in the
// first three races (played 0) and after them (played 3), and at level 5 after them.
#include "bike/Autopilot.h"
#include "bike/ClickScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "frontend/startScript.h"
#include "race/FinishGap.h"
#include "race/RaceFlow.h"
#include "racemodel/RaceController.h"
#include "racemodel/RaceModes.h"
#include "scenes/Scenes.h"
#include "scenes/screens/BootScene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kMaxFrames = 60 * 60 * 15;  // a race that has not ended in 15 minutes counts as lost

struct Row {
    bike::AutopilotSkill skill = bike::AutopilotSkill::average;
    int level = 1;
    int played = 0;  // "Game_Play_Count"
};

struct Settings {
    int seeds = 20;
    int laps = 1;
    std::string track = "ClassicRaceMode";
    std::vector<Row> rows;
};

struct Outcome {
    int place = 0;  // 0: the race never ended
    std::optional<float> gap;
    float nitro = 0;  // s the nitro burned
};

Outcome ride(const Settings& s, const Row& row, std::uint64_t seed) {
    engine::resetProcessState();
    engine::EngineConfig config;
    config.seed = seed;
    engine::Engine e(config);
    bike::Autopilot::riding = true;
    bike::Autopilot::ridingSkill = row.skill;
    scenes::registerScenes();
    const racemodel::RaceMode* mode = racemodel::raceModeForScene(s.track);
    frontend::startScript::setRaceParameters(mode ? mode->mode : shell::GameModes::classicRace, s.laps);
    e.prefs().setInt("is_tutorial", 0);  // a returning player's race: no tutorial steps on the checkpoint track
    e.loadSceneFrom("Boot", scenes::buildPersistentObjects);
    e.prefs().setInt("Level", row.level);
    e.prefs().setInt("Game_Play_Count", row.played);
    if (!e.loadSceneNow(s.track)) return {};
    scenes::coverDirectStart();
    float nitro = 0;
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        e.frame(kFrame);
        if (bike::ClickScript::nitroPressed) nitro += kFrame;
        const race::RaceFlow* flow = race::RaceFlow::current.get();
        if (!flow || !flow->scoreShown) continue;
        Outcome out;
        out.nitro = nitro;
        out.place = racemodel::RaceController::playerCyclePos;
        if (const auto* gap = flow->getComponent<race::FinishGap>()) out.gap = gap->gap();
        return out;
    }
    return {};
}

float median(std::vector<float> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

void report(const Settings& s, const Row& row) {
    int wins = 0, podiums = 0;
    std::vector<float> places, gaps, nitro;
    for (int i = 1; i <= s.seeds; ++i) {
        const Outcome o = ride(s, row, static_cast<std::uint64_t>(i));
        if (o.place == 1) ++wins;
        if (o.place >= 1 && o.place <= 3) ++podiums;
        places.push_back(o.place > 0 ? static_cast<float>(o.place) : 10.f);
        if (o.gap) gaps.push_back(*o.gap);
        nitro.push_back(o.nitro);
    }
    const float n = static_cast<float>(s.seeds);
    std::printf(
        "%-8s level %2d  played %2d  races %3d  win %5.1f%%  podium %5.1f%%  median place %3.1f  median gap "
        "1st-4th %5.1f s  nitro %4.1f s\n",
        bike::toString(row.skill), row.level, row.played, s.seeds, 100.f * static_cast<float>(wins) / n,
        100.f * static_cast<float>(podiums) / n, median(places), median(gaps), median(nitro));
    std::fflush(stdout);
}

bool parse(int argc, char** argv, Settings& s) {
    std::optional<bike::AutopilotSkill> skill;
    std::optional<int> level, played;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--seeds") s.seeds = std::max(1, std::atoi(value.c_str()));
        else if (key == "--laps") s.laps = std::clamp(std::atoi(value.c_str()), 1, 3);
        else if (key == "--track") s.track = value;
        else if (key == "--skill") skill = bike::parseAutopilotSkill(value);
        else if (key == "--level") level = std::max(1, std::atoi(value.c_str()));
        else if (key == "--played") played = std::max(0, std::atoi(value.c_str()));
        else return false;
        if (key == "--skill" && !skill) return false;
    }
    if (argc % 2 == 0) return false;
    const bool chosen = level || played;
    for (auto k : {bike::AutopilotSkill::novice, bike::AutopilotSkill::average, bike::AutopilotSkill::expert}) {
        if (skill && *skill != k) continue;
        if (chosen) {
            s.rows.push_back({k, level.value_or(1), played.value_or(0)});
            continue;
        }
        for (const Row& r : {Row{k, 1, 0}, Row{k, 1, 3}, Row{k, 5, 3}}) s.rows.push_back(r);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!parse(argc, argv, s)) {
        std::fprintf(stderr,
                     "usage: zorvik_balance [--seeds N] [--laps L] [--track SCENE] [--skill novice|average|expert] "
                     "[--level L] [--played P]\n");
        return 2;
    }
    std::printf("%s, %d lap(s), %d seeds a row\n", s.track.c_str(), s.laps, s.seeds);
    for (const Row& row : s.rows) report(s, row);
    return 0;
}
