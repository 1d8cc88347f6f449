#pragma once
// The race flow's half of the mode table: for each mode, the controller that runs its race.
// The track builder asks it to put the mode's controller on the start/finish line; the intro
// camera asks it to start the countdown of the mode the game is in.
#include "shell/GameTypes.h"

namespace engine {
class GameObject;
}

namespace race {

class RaceFlow;

class ModeControllers {
public:
    /// Enters `mode` and puts its race flow on the start/finish line: the mode's controller,
    /// and the achievements that listen to its results.
    static RaceFlow& attach(shell::GameModes mode, engine::GameObject& startFinish);
    /// The intro's hand-over: the countdown of the scene's controller starts (once a pending
    /// tutorial lets it, see TutorialGate). False if the scene has none.
    static bool startCountdown();
};

}  // namespace race
