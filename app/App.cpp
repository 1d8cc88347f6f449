#include "app/App.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneRegistry.h"
#include "frontend/startScript.h"
#include "scenes/Scenes.h"
#include "shell/Scenes.h"
#include "shell/tarnwell_engine.h"

#include <csignal>
#include <iostream>

namespace app {

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void onStopSignal(int) { stopRequested = 1; }

// A track started directly races with what the menu would have drawn for its mode.
void drawRaceParametersFor(const std::string& scene, int laps) {
    using shell::GameModes;
    const std::pair<const char*, GameModes> tracks[] = {{shell::kClassicScene, GameModes::classicRace},
                                                        {shell::kCheckpointScene, GameModes::checkPoint},
                                                        {shell::kEliminationScene, GameModes::elimination},
                                                        {shell::kTimeTrialScene, GameModes::timetrail}};
    for (const auto& [name, mode] : tracks)
        if (scene == name) {
            shell::tarnwell_engine::gameModeStatus = mode;
            frontend::startScript::setRaceParameters(mode, laps);
        }
}

engine::EngineConfig engineConfig(const Options& o) {
    engine::EngineConfig c;
    c.profilePath = o.profile.empty() ? engine::Prefs::defaultPath() : o.profile;
    c.seed = o.seed;
    return c;
}
} // namespace

App::App(Options options)
    : options_(std::move(options)), engine_(std::make_unique<engine::Engine>(engineConfig(options_))),
      automation_(std::cout) {
    scenes::registerScenes();
    wireGameAutomation(automation_);
}

App::~App() = default;

bool App::startFirstScene() {
    const std::string first = options_.scene.empty() ? scenes::kBootScene : options_.scene;
    if (!engine::SceneRegistry::has(first)) {
        std::string known;
        for (const auto& n : engine::SceneRegistry::names()) known += " " + n;
        engine::logf("zorvik: no scene named \"{}\"; scenes:{}", first, known);
        return false;
    }
    drawRaceParametersFor(first, options_.laps);
    return engine_->loadSceneNow(first);
}

int App::run() {
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    if (!options_.script.empty()) {
        std::string error;
        if (!automation_.loadFile(options_.script, error)) {
            engine::logLine("zorvik: " + error);
            return 2;
        }
        scripted_ = true;
    }
    if (!startFirstScene()) return 2;
    return runHeadless();
}

int App::runHeadless() {
    const float dt = 1.f / static_cast<float>(options_.fps);
    float last = 0;
    while (!stopRequested) {
        if (scripted_) {
            const auto status = automation_.beforeFrame(last);
            if (status == Automation::Status::Failed) return 1;
            if (status == Automation::Status::Finished) return 0;
        }
        engine_->frame(dt);
        last = dt;
    }
    return 0;
}

} // namespace app
