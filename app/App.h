#pragma once
// One run of the game: the engine, the scenes, the loop and, when asked, an automation script.
#include "app/Automation.h"
#include "app/Options.h"

#include <memory>

namespace engine {
class Engine;
}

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

    Options options_;
    std::unique_ptr<engine::Engine> engine_;
    Automation automation_;
    bool scripted_ = false;
};

/// Hooks the game's own commands, conditions and state fields into the automation runner.
void wireGameAutomation(Automation& automation);

} // namespace app
