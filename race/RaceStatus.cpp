/*
 * Sets and queries the shared game status, game mode and time scale. No copy is kept here, so a
 * query reports whatever was last stored in tarnwell_engine.
 */
#include "race/RaceStatus.h"

#include "engine/core/Time.h"
#include "shell/tarnwell_engine.h"

namespace race {

using shell::GameState;
using shell::tarnwell_engine;

void RaceStatus::enterMode(shell::GameModes mode) { tarnwell_engine::gameModeStatus = mode; }

void RaceStatus::holdForIntro() { tarnwell_engine::gameStatus = GameState::gamePause; }

void RaceStatus::startPlay() { tarnwell_engine::gameStatus = GameState::gamePlay; }

void RaceStatus::pause() {
    tarnwell_engine::gameStatus = GameState::gamePause;
    engine::Time::setTimeScale(0);
}

void RaceStatus::resume() {
    tarnwell_engine::gameStatus = GameState::gamePlay;
    engine::Time::setTimeScale(1);
}

// The time scale is left alone, so waits on scaled time, such as the one before TimeTrailManager
// stops the field, can still run out.
void RaceStatus::endRace() { tarnwell_engine::gameStatus = GameState::gameOver; }

void RaceStatus::holdForReload() {
    tarnwell_engine::gameStatus = GameState::gamePause;
    engine::Time::setTimeScale(1);
}

void RaceStatus::leave() { engine::Time::setTimeScale(1); }

shell::GameModes RaceStatus::mode() { return tarnwell_engine::gameModeStatus; }

bool RaceStatus::playing() { return tarnwell_engine::gameStatus == GameState::gamePlay; }

// Also true during the intro and a reload, which share gamePause with the pause panel but do not
// stop time.
bool RaceStatus::paused() { return tarnwell_engine::gameStatus == GameState::gamePause; }

bool RaceStatus::over() { return tarnwell_engine::gameStatus == GameState::gameOver; }

}  // namespace race
