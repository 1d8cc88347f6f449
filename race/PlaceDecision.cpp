/*
 * Reads the player's 1-based place out of a race order, with 0 for not found. The decision looks
 * at the podium only; the two searches cover the whole order and differ only when the player is
 * listed more than once.
 */
#include "race/PlaceDecision.h"

#include "frontend/startScript.h"
#include "racemodel/Car.h"

#include <algorithm>

namespace race {

namespace {
// An empty reference counts as another rider, so it still takes up a place.
bool isPlayer(const engine::Ref<racemodel::Car>& rider) { return rider && rider->isPlayer(); }

float prizeOf(int place) {
    switch (place) {
    case 1: return frontend::startScript::istPrizeValue;
    case 2: return frontend::startScript::sndPrizeValue;
    case 3: return frontend::startScript::thirdPrizeValue;
    default: return 0;
    }
}
}  // namespace

PlaceDecision PlaceDecision::decide(const std::vector<engine::Ref<racemodel::Car>>& order, int winningPlaces) {
    PlaceDecision d;
    const std::size_t podium = std::min<std::size_t>(order.size(), 3);
    for (std::size_t i = 0; i < podium && d.place == 0; ++i)
        if (isPlayer(order[i])) d.place = static_cast<int>(i) + 1;
    // The lower bound keeps place 0 from passing as a win. Second place with winningPlaces 1 is a
    // loss, yet the prize below is still second prize.
    d.won = d.place >= 1 && d.place <= winningPlaces;
    d.prize = prizeOf(d.place);
    return d;
}

int PlaceDecision::firstPlayerPlace(const std::vector<engine::Ref<racemodel::Car>>& order) {
    for (std::size_t i = 0; i < order.size(); ++i)
        if (isPlayer(order[i])) return static_cast<int>(i) + 1;
    return 0;
}

int PlaceDecision::lastPlayerPlace(const std::vector<engine::Ref<racemodel::Car>>& order) {
    int place = 0;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (isPlayer(order[i])) place = static_cast<int>(i) + 1;
    return place;
}

}  // namespace race
