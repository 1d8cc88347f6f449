#pragma once
// The game's shared enums, with their fixed numbering.

namespace shell {

enum class GameModes { checkPoint = 0, classicRace = 1, timetrail = 2, elimination = 3 };
enum class GameState { gamePlay = 0, gamePause = 1, gameOver = 2, defaultState = 3 };
enum class RaceType { quickRace = 0, Career = 1 };
enum class TypeItem {
    Null = 0,
    Bonus = 1,
    Obstacle_Roll = 2,
    Moving_Obstacle = 3,
    ItemSprint = 4,
    ItemBoost = 5,
    ItemSlow = 6,
    Barrier = 7,
    BuildingDemolition = 8
};

const char* toString(GameState s);
/// Reads "gamePlay", "gamePause", "gameOver" or "defaultState"; false for anything else.
bool parseGameState(const char* text, GameState& out);

}  // namespace shell
