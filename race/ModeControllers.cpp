#include "race/ModeControllers.h"

#include "engine/core/GameObject.h"
#include "race/Achivement_Handler.h"
#include "race/RaceManager.h"
#include "race/RaceStatus.h"
#include "racemodel/RaceModes.h"
#include "shell/PlayerPrefsScript.h"

namespace race {

namespace {
const ModeController kClassic{
    [](engine::GameObject& line) -> engine::Behaviour& { return line.addComponent<RaceManager>(); },
    [] {
        RaceManager* manager = RaceManager::raceManager.get();
        if (manager) manager->CallWaitCorutine();
        return manager != nullptr;
    },
};
}  // namespace

const ModeController* ModeControllers::of(shell::GameModes mode) {
    // The checkpoint (LapCounter), elimination (EliminationManager) and time-trial
    // (TimeTrailManager) controllers join here as they are built.
    switch (mode) {
    case shell::GameModes::classicRace: return &kClassic;
    case shell::GameModes::checkPoint:
    case shell::GameModes::elimination:
    case shell::GameModes::timetrail: return nullptr;
    }
    return nullptr;
}

engine::Behaviour* ModeControllers::attach(shell::GameModes mode, engine::GameObject& startFinish) {
    const ModeController* controller = of(mode);
    if (!controller) return nullptr;
    RaceStatus::enterMode(mode);
    engine::Behaviour& flow = controller->attach(startFinish);
    startFinish.addComponent<Achivement_Handler>();
    return &flow;
}

bool ModeControllers::startCountdown(shell::GameModes mode) {
    const ModeController* controller = of(mode);
    if (!controller) return false;
    const bool tutorialStarts =
        racemodel::raceMode(mode).countdown == racemodel::CountdownStart::atIntroEndUnlessTutorial;
    if (tutorialStarts && shell::PlayerPrefsScript::is_tutorial) return false;  // the tutorial's first step starts it
    return controller->startCountdown();
}

}  // namespace race
