#include "race/RaceStatus.h"

#include "shell/tarnwell_engine.h"

namespace race {

using shell::GameState;
using shell::tarnwell_engine;

void RaceStatus::enterMode(shell::GameModes mode) { tarnwell_engine::gameModeStatus = mode; }

void RaceStatus::holdForIntro() { tarnwell_engine::gameStatus = GameState::gamePause; }

void RaceStatus::startPlay() { tarnwell_engine::gameStatus = GameState::gamePlay; }

void RaceStatus::endRace() { tarnwell_engine::gameStatus = GameState::gameOver; }

shell::GameModes RaceStatus::mode() { return tarnwell_engine::gameModeStatus; }

bool RaceStatus::over() { return tarnwell_engine::gameStatus == GameState::gameOver; }

}  // namespace race
