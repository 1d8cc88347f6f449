#include "racemodel/RaceController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/core/ProcessState.h"
#include "shell/tarnwell_engine.h"

#include <algorithm>

namespace racemodel {

std::int32_t RaceController::playerCyclePos = 0;
engine::Ref<RaceController> RaceController::raceController;
std::int32_t RaceController::enemiestoGenerste = 0;

namespace {
const bool registered = engine::registerProcessReset([] {
    RaceController::playerCyclePos = 0;
    RaceController::raceController.reset();
    RaceController::enemiestoGenerste = 0;
});
} // namespace

void RaceController::awake() { GenerateEnemies(); }

void RaceController::GenerateEnemies() {
    allCars.clear();
    raceController = this;
    if (numOfPlayers.empty()) numOfPlayers = {4};
    const int pick = engine::Engine::current().random().range(0, static_cast<int>(numOfPlayers.size()));
    const int wanted = numOfPlayers[static_cast<std::size_t>(pick)];
    enemiestoGenerste = wanted;

    availableEnemies.clear();
    for (engine::GameObject* o : engine::GameObject::findGameObjectsWithTag("Enemy")) availableEnemies.emplace_back(o);

    // A scene with fewer opponents (or names) than drawn races with what it has.
    const auto& names = shell::tarnwell_engine::namesOfEnemies;
    const std::size_t taken = std::min({static_cast<std::size_t>(std::max(wanted, 0)), availableEnemies.size(), names.size()});
    templist.clear();
    for (std::size_t i = 0; i < taken; ++i) {
        engine::GameObject& rider = *availableEnemies[i];
        rider.setActive(true);
        rider.setName(names[i]);
        if (auto* car = rider.getComponent<Car>()) templist.emplace_back(car);
    }
    allCars.insert(allCars.end(), templist.begin(), templist.end());

    for (std::size_t i = taken; i < availableEnemies.size(); ++i) {
        if (!availableEnemies[i]) continue;
        availableEnemies[i]->setActive(false);
        engine::destroy(*availableEnemies[i]);
    }
}

void RaceController::start() {
    if (engine::GameObject* player = engine::GameObject::findWithTag("Player")) {
        player->setName(engine::prefs().getString("PlayerSetName"));
        if (auto* car = player->getComponent<Car>()) allCars.emplace_back(car);
    }
    carListLap.clear();
    carOrder.assign(allCars.size(), {});
    newwCarlist = allCars;
    Player_Rank.clear();
    invokeRepeating("ManualUpdate", 0.1f, 0.2f, [this] { ManualUpdate(); });
}

void RaceController::ManualUpdate() {
    if (shell::tarnwell_engine::gameStatus == shell::GameState::gameOver) return;
    for (auto& c : allCars) {
        if (!c) continue;
        const std::int32_t p = c->GetCarPosition(allCars);
        if (p >= 1 && static_cast<std::size_t>(p) <= newwCarlist.size()) newwCarlist[static_cast<std::size_t>(p - 1)] = c;
        if (c->isPlayer()) playerCyclePos = p;
    }
}

Car* RaceController::playerCar() const {
    for (const auto& c : allCars)
        if (c && c->isPlayer()) return c.get();
    return nullptr;
}

} // namespace racemodel
