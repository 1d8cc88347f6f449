#pragma once
// The race's side of the process-wide game state. Every change a race makes to `gameStatus`
// goes through here, so the whole life of a race reads in one place:
//
//   a track is entered        the mode is set (gameModeStatus)
//   the track has loaded      gamePause: the intro fly-around holds the field still
//   the countdown says go     gamePlay: input and the opponents' driving act
//   the result is scored      gameOver: the bicycles hold still, the order stands
//
// The boot scene's defaultState stays with the boot controller.
#include "shell/GameTypes.h"

namespace race {

class RaceStatus {
public:
    /// A track scene of `mode` is being entered: the race flow, the achievements and the
    /// opponents read the mode from here on.
    static void enterMode(shell::GameModes mode);
    /// The track has loaded and its intro runs: the race is held.
    static void holdForIntro();
    /// The countdown has ended: the race is in play.
    static void startPlay();
    /// The result is being scored: the race is over.
    static void endRace();

    static shell::GameModes mode();
    static bool over();
};

}  // namespace race
