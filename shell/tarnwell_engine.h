#pragma once
// The boot controller. It survives every scene load, hides the host's splash a second after
// boot, shows the privacy notice until it is accepted once and then opens the main menu. It
// also holds the process-wide race state that input, opponents and the race controllers read.
#include "engine/core/Behaviour.h"
#include "shell/GameTypes.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace shell {

class tarnwell_engine : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Privacy_prompt;  // the notice panel with its accept button

    static GameState gameStatus;
    static GameModes gameModeStatus;
    static RaceType raceTypeStatus;
    static engine::Ref<tarnwell_engine> instance;
    static std::vector<std::string> namesOfEnemies;
    static bool isnotification_block;

    void awake() override;
    void start() override;

    /// The notice's accept button.
    void Privacy_ok_btn();

private:
    engine::Routine HideSplashLater();
};

}  // namespace shell
