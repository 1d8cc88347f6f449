#pragma once
// One run of the game: the engine, the scenes, the loop and, when asked, an automation script.
#include "app/Automation.h"
#include "app/Options.h"
#include "frontend/Quality.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
namespace ui {
class FramePainter;
}
class FrameOverlay;
class Window;
}  // namespace engine

namespace app {

class App {
public:
    explicit App(Options options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Runs until the window closes, the script ends or a signal arrives; the exit code.
    int run();

private:
    bool startFirstScene();
    int runHeadless();
    /// The exit code once a stop signal ends the loop: non-zero when it cut a script short.
    int stopped();
    int savedOnExit(int code);
    /// The window (or offscreen) loop: events into input, a frame, the picture shown.
    int runWindowed();
    bool openWindow();
    void renderFrame(float particleSeconds);
    /// The quality preset the window starts at, and whether the first frames measure one.
    void startQuality();
    /// Feeds a measured frame to the start-up measurement; stores the preset it chooses.
    void measureQuality(float frameSeconds);
    /// Draws the current state again and writes it as a PNG; an error text, empty when done.
    std::string screenshot(const std::string& path);

    Options options_;
    std::unique_ptr<engine::Engine> engine_;
    Automation automation_;
    // Declared after the engine: the renderer and the window go first, the scene's meshes
    // after them (their GPU copies die with the context).
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::ui::FramePainter> painter_;
    std::unique_ptr<engine::FrameOverlay> overlay_;
    std::optional<frontend::QualityProbe> qualityProbe_;
    bool scripted_ = false;
};

/// Hooks the game's own commands, conditions and state fields into the automation runner.
void wireGameAutomation(Automation& automation);
/// The `print state` fields of the phone's services (`host`, `games`).
void wirePlatformAutomation(Automation& automation);

}  // namespace app
