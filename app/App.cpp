#include "app/App.h"

#include "engine/core/Application.h"

#include "app/InputAutomation.h"
#include "engine/input/Input.h"
#include "engine/render/FrameOverlay.h"
#include "engine/render/Window.h"

#include "ads/AdEngine.h"
#include "app/AdAutomation.h"
#include "app/UiAutomation.h"
#include "bike/Autopilot.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/FramePainter.h"
#include "frontend/startScript.h"
#include "racemodel/RaceModes.h"
#include "scenes/Scenes.h"
#include "scenes/screens/BootScene.h"
#include "shell/tarnwell_engine.h"

#include <chrono>
#include <csignal>
#include <iostream>

namespace app {

namespace {
volatile std::sig_atomic_t stopRequested = 0;  // the signal that asked the run to stop
void onStopSignal(int sig) { stopRequested = sig; }

// A track started directly races in its mode, with what the menu would have drawn for it.
void drawRaceParametersFor(const std::string& scene, int laps) {
    if (const racemodel::RaceMode* track = racemodel::raceModeForScene(scene)) {
        shell::tarnwell_engine::gameModeStatus = track->mode;
        frontend::startScript::setRaceParameters(track->mode, laps);
    }
}

engine::EngineConfig engineConfig(const Options& o) {
    engine::EngineConfig c;
    c.profilePath = o.profile.empty() ? engine::Prefs::defaultPath() : o.profile;
    c.seed = o.seed;
    return c;
}
}  // namespace

App::App(Options options)
    : options_(std::move(options)),
      engine_(std::make_unique<engine::Engine>(engineConfig(options_))),
      automation_(std::cout) {
    scenes::registerScenes();
    wireGameAutomation(automation_);
    registerInputAutomation(automation_, [this](const std::string& path) { return screenshot(path); });
    registerUiAutomation(automation_);
    registerAdAutomation(automation_);
    ads::AdEngine::serverAddress = options_.adServer;
    ads::AdEngine::httpLimits = engine::HttpLimits::within(options_.adTimeout);
    engine_->setAudio(engine::AudioDevice::createForRun(options_.headless));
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
    bike::Autopilot::riding = options_.autopilot;
    bike::Autopilot::ridingSkill =
        bike::parseAutopilotSkill(options_.autopilotSkill).value_or(bike::AutopilotSkill::expert);
    if (first == scenes::kBootScene) return engine_->loadSceneNow(first);
    engine_->loadSceneFrom("Boot", scenes::buildPersistentObjects);
    if (!engine_->loadSceneNow(first)) return false;
    scenes::coverDirectStart();
    return true;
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
    if (options_.headless) {
        if (!options_.screenshot.empty()) {
            engine::logLine("zorvik: --screenshot needs a renderer; use --offscreen instead of --headless");
            return 2;
        }
        return savedOnExit(runHeadless());
    }
    return savedOnExit(runWindowed());
}

// The last save, waiting a little for a lock if need be. A scripted run that passed but whose
// progress could not be kept has not passed.
int App::savedOnExit(int code) {
    if (engine_->prefs().flush() || !scripted_ || code != 0) return code;
    engine::logLine("zorvik: the profile could not be saved (see the prefs lines above)");
    return 4;
}

int App::stopped() {
    if (!scripted_ || automation_.status() != Automation::Status::Running) return 0;
    // A script cut short has not passed: say so, with the shell's code for the signal.
    const int sig = stopRequested;
    const std::string why = std::string("interrupted by ") + (sig == SIGINT ? "SIGINT" : "SIGTERM");
    automation_.interrupt(why);
    engine::logLine("zorvik: script " + why);
    return 128 + sig;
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
        if (engine::Application::quitRequested()) return 0;
    }
    return stopped();
}

namespace {
// A screenshot run lets the scene settle for this many frames before it takes the picture.
constexpr int kScreenshotFrame = 10;
}  // namespace

bool App::openWindow() {
    engine::WindowConfig config;
    config.offscreen = options_.offscreen;
    window_ = engine::Window::open(config);
    if (!window_) return false;
    painter_ = std::make_unique<engine::ui::FramePainter>();
    if (!painter_->ok()) return false;
    overlay_ = std::make_unique<engine::FrameOverlay>();
    engine_->setRenderer([this] { renderFrame(engine::Time::deltaTime()); });
    startQuality();
    return true;
}

// Offscreen runs never measure: their pictures must not depend on the machine's speed.
void App::startQuality() {
    const auto start = frontend::qualityAtStart(frontend::parseQuality(options_.quality), frontend::storedQuality(),
                                                !options_.offscreen);
    frontend::applyQuality(start.quality);
    if (start.measure) qualityProbe_.emplace();
}

void App::measureQuality(float frameSeconds) {
    if (!qualityProbe_) return;
    if (frontend::storedQuality()) {  // the player chose one meanwhile
        qualityProbe_.reset();
        return;
    }
    // Timed in a race, the frames the preset is for: the splash and the menu cost far less.
    if (!racemodel::raceModeForScene(engine_->activeScene().name())) return;
    const auto chosen = qualityProbe_->addFrame(frameSeconds);
    frontend::applyQuality(chosen.value_or(qualityProbe_->trying()));
    if (!chosen) return;
    engine::logf("zorvik: quality {} keeps up on this machine", frontend::qualityName(*chosen));
    frontend::storeQuality(*chosen);
    qualityProbe_.reset();
}

void App::renderFrame(float particleSeconds) {
    const glm::ivec2 size = window_->pixelSize();
    painter_->paint(*engine_, size, particleSeconds);
    if (engine_->input().getKeyDown(engine::Key::F3)) overlay_->visible = !overlay_->visible;
    overlay_->draw(painter_->sceneRenderer(), engine_->phaseTimes(), size.x, size.y);
}

std::string App::screenshot(const std::string& path) {
    if (!window_ || !painter_) return "screenshot needs a renderer (run without --headless)";
    renderFrame(0.f);  // the same picture again: nothing moves between frames
    return window_->writePng(path) ? std::string() : "cannot write screenshot " + path;
}

int App::runWindowed() {
    if (!openWindow()) return 3;
    // Offscreen runs step a fixed frame time like headless ones, so a screenshot of a seed
    // is the same picture every time; a real window follows the clock.
    const bool fixedStep = options_.offscreen;
    const float fixedDt = 1.f / static_cast<float>(options_.fps);
    using Clock = std::chrono::steady_clock;
    auto previous = Clock::now();
    float last = 0;
    int frames = 0;
    while (!stopRequested) {
        if (!window_->pumpEvents(engine_->input())) return 0;
        if (scripted_) {
            const auto status = automation_.beforeFrame(last);
            if (status == Automation::Status::Failed) return 1;
            if (status == Automation::Status::Finished) return 0;
        }
        const auto now = Clock::now();
        const float measured = std::chrono::duration<float>(now - previous).count();
        previous = now;
        const float dt = fixedStep ? fixedDt : (frames == 0 ? fixedDt : measured);
        overlay_->addFrame(frames == 0 ? fixedDt : measured);
        if (frames > 0) measureQuality(measured);
        engine_->frame(dt);
        last = dt;
        ++frames;
        if (engine::Application::quitRequested()) return 0;
        if (const auto full = engine::Application::takeFullscreenRequest(); full && *full != window_->fullscreen())
            window_->toggleFullscreen();
        if (!options_.screenshot.empty() && frames == kScreenshotFrame)
            return window_->writePng(options_.screenshot) ? 0 : 1;  // read before the swap
        window_->present();
    }
    return stopped();
}

}  // namespace app
