#include "race/EliminationManager.h"

#include "engine/core/ProcessState.h"
#include "race/PlaceDecision.h"
#include "racemodel/RaceEvents.h"
#include "racemodel/RaceModes.h"

namespace race {

engine::Ref<EliminationManager> EliminationManager::eliminationManager;

namespace {
const bool registered = engine::registerProcessReset([] { EliminationManager::eliminationManager.reset(); });
}  // namespace

EliminationManager::EliminationManager() : RaceFlow(shell::GameModes::elimination) {}

void EliminationManager::awake() {
    eliminationManager = this;
    RaceFlow::awake();
}

void EliminationManager::decide() {
    const auto& order = raceOrder();
    if (scoreShown || leaving()) return;
    const PlaceDecision result = PlaceDecision::decide(order, mode().finish.winningPlaces);
    wonAmount = result.prize;
    if (result.won) ShowWinPanel();
    else ShowLoosePanel();
    racemodel::RaceEvents::raceDecided.raise(result.place, result.won);
}

void EliminationManager::writeHeadlines(float) {}

}  // namespace race
