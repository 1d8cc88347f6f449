#pragma once
// The race's side of the process-wide game state. Every change a race makes to `gameStatus`
// and to the global time scale goes through here, so the whole life of a race reads in one
// place:
//
//   a track is entered        the mode is set (gameModeStatus)
//   the track has loaded      gamePause: the intro fly-around holds the field still
//   the countdown says go     gamePlay: input and the opponents' driving act
//   the pause panel is open   gamePause, time scale 0: everything on scaled time stands still
//   the player resumes        gamePlay, time scale 1
//   the result is scored      gameOver: the bicycles hold still, the order stands
//   the track is reloaded     gamePause, time scale 1: the loading screen runs, the intro holds
//   the race is left          time scale 1: the menu runs at full speed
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
    /// The pause panel has opened: the race is held and scaled time stands still.
    static void pause();
    /// The player takes the race up again: in play, at full speed.
    static void resume();
    /// The result is being scored: the race is over.
    static void endRace();
    /// The track is being loaded again: held as a freshly loaded track is, at full speed so
    /// that the loading screen runs.
    static void holdForReload();
    /// The race is being left for the menu: at full speed.
    static void leave();

    static shell::GameModes mode();
    static bool playing();
    static bool paused();
    static bool over();
};

}  // namespace race
