#pragma once
// The race flow's half of the mode table: for each mode, the controller that runs its race,
// or nothing while that controller is not built. The track builder asks it to put the mode's
// controller on the start/finish line; the intro camera asks it to start the countdown of the
// mode the game is in. A mode without a controller has no track to offer.
#include "shell/GameTypes.h"

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

namespace race {

struct ModeController {
    /// Puts the controller on the start/finish line's object, whose trigger it watches.
    engine::Behaviour& (*attach)(engine::GameObject& startFinish);
    /// The scene's controller starts its countdown; false if the scene has none.
    bool (*startCountdown)();
};

class ModeControllers {
public:
    /// The controller of `mode`; null while it is not built.
    static const ModeController* of(shell::GameModes mode);
    static bool built(shell::GameModes mode) { return of(mode) != nullptr; }
    /// Enters `mode` and puts its race flow on the start/finish line: the controller, and
    /// the achievements that listen to its results. Null (and nothing added) for a mode
    /// whose controller is not built.
    static engine::Behaviour* attach(shell::GameModes mode, engine::GameObject& startFinish);
    /// The intro's hand-over: the countdown of `mode`'s controller starts, unless the mode
    /// leaves that to a pending tutorial. False if nothing started.
    static bool startCountdown(shell::GameModes mode);
};

}  // namespace race
