#include "shell/tarnwell_engine.h"

#include "engine/ProcessState.h"

namespace shell {

GameState tarnwell_engine::gameStatus = GameState::defaultState;
GameModes tarnwell_engine::gameModeStatus = GameModes::checkPoint;
RaceType tarnwell_engine::raceTypeStatus = RaceType::quickRace;
engine::Ref<tarnwell_engine> tarnwell_engine::instance;
std::vector<std::string> tarnwell_engine::namesOfEnemies;
bool tarnwell_engine::isnotification_block = true;

namespace {
const bool registered = engine::registerProcessReset([] {
    tarnwell_engine::gameStatus = GameState::defaultState;
    tarnwell_engine::gameModeStatus = GameModes::checkPoint;
    tarnwell_engine::raceTypeStatus = RaceType::quickRace;
    tarnwell_engine::instance.reset();
    tarnwell_engine::namesOfEnemies = {"Oliver", "George", "Harry", "Jack", "Jacob", "Noah", "Thomas", "Henry"};
    tarnwell_engine::isnotification_block = true;
});
} // namespace

} // namespace shell
