#pragma once
// The player's place when a race is decided, read from the race order: only the first three
// entries count (a place further down earns nothing), and the mode says which of those
// places open the win panel. The prize is the place's prize drawn by the menu.
#include "engine/core/Ref.h"

#include <vector>

namespace racemodel {
class Car;
}

namespace race {

struct PlaceDecision {
    int place = 0;     // 1..3 among the first three of the order; 0 further down
    bool won = false;  // the place opens the win panel
    float prize = 0;   // the place's prize; 0 further down

    /// Decides from the first three entries of `order` (fewer entries count as places that
    /// are not the player's); places 1 to `winningPlaces` are wins.
    static PlaceDecision decide(const std::vector<engine::Ref<racemodel::Car>>& order, int winningPlaces);

    /// The 1-based place of the player's record, the first time it occurs; 0 if absent.
    static int firstPlayerPlace(const std::vector<engine::Ref<racemodel::Car>>& order);
    /// The 1-based place of the player's record, the last time it occurs; 0 if absent.
    static int lastPlayerPlace(const std::vector<engine::Ref<racemodel::Car>>& order);
};

}  // namespace race
