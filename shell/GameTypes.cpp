/*
 * Converts game states to their names and back, with toString as the one source of the spellings.
 */
#include "shell/GameTypes.h"

#include <cstring>
#include <initializer_list>

namespace shell {

const char* toString(GameState s) {
    switch (s) {
    case GameState::gamePlay: return "gamePlay";
    case GameState::gamePause: return "gamePause";
    case GameState::gameOver: return "gameOver";
    case GameState::defaultState: return "defaultState";
    }
    return "defaultState";
}

bool parseGameState(const char* text, GameState& out) {
    // A new state must be added here too, or its name is not read back. `text` must not be null.
    for (GameState s : {GameState::gamePlay, GameState::gamePause, GameState::gameOver, GameState::defaultState})
        if (std::strcmp(text, toString(s)) == 0) {
            out = s;
            return true;
        }
    return false;
}

}  // namespace shell
