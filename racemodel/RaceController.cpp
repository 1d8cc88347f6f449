#include "racemodel/RaceController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/Prefs.h"
#include "shell/PlayerPrefsScript.h"
#include "shell/tarnwell_engine.h"

#include <algorithm>
#include <cmath>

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
}  // namespace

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
    const std::size_t taken =
        std::min({static_cast<std::size_t>(std::max(wanted, 0)), availableEnemies.size(), names.size()});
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
        player->setName(shell::PlayerPrefsScript::playerName());
        if (auto* car = player->getComponent<Car>()) allCars.emplace_back(car);
    }
    carListLap.clear();
    carOrder.assign(allCars.size(), {});
    newwCarlist = allCars;
    standings_.reserve(allCars.size());
    Player_Rank.clear();
    rankRiders();  // the order and the player's place hold from the first frame on
    invokeRepeating("ManualUpdate", 0.1f, 0.2f, [this] { ManualUpdate(); });
}

void RaceController::ManualUpdate() {
    if (shell::tarnwell_engine::gameStatus == shell::GameState::gameOver) return;
    rankRiders();
}

void RaceController::rankRiders() {
    gatherStandings();
    sortStandings();
    publishOrder();
}

// Every live record with its distance, taken once, and its place in the order so far.
void RaceController::gatherStandings() {
    standings_.clear();
    for (std::size_t i = 0; i < allCars.size(); ++i) {
        Car* car = allCars[i].get();
        if (!car) continue;
        car->distance = car->GetDistance();
        standings_.push_back({&allCars[i], car->distance, previousPlace(*car, i)});
    }
}

std::size_t RaceController::previousPlace(const Car& car, std::size_t activation) const {
    for (std::size_t place = 0; place < newwCarlist.size(); ++place)
        if (newwCarlist[place].get() == &car) return place;
    return newwCarlist.size() + activation;
}

// Furthest first; at equal distance the earlier previous place. The keys differ for every
// rider, so the order is the same whatever the sort; an insertion sort suits nine riders
// and stays well-defined should a distance be NaN.
void RaceController::sortStandings() {
    const auto ahead = [](const Standing& a, const Standing& b) {
        return a.distance > b.distance || (a.distance == b.distance && a.previous < b.previous);
    };
    for (std::size_t i = 1; i < standings_.size(); ++i) {
        const Standing rider = standings_[i];
        std::size_t j = i;
        for (; j > 0 && ahead(rider, standings_[j - 1]); --j) standings_[j] = standings_[j - 1];
        standings_[j] = rider;
    }
}

void RaceController::publishOrder() {
    newwCarlist.resize(standings_.size());
    playerCyclePos = 0;
    for (std::size_t place = 0; place < standings_.size(); ++place) {
        const engine::Ref<Car>& car = *standings_[place].car;
        if (newwCarlist[place].get() != car.get()) newwCarlist[place] = car;
        if (car->isPlayer()) playerCyclePos = static_cast<std::int32_t>(place + 1);
    }
}

void RaceController::removeRider(const Car& rider) {
    const auto isRider = [&rider](const engine::Ref<Car>& c) { return c.get() == &rider; };
    std::erase_if(allCars, isRider);
    std::erase_if(newwCarlist, isRider);
    std::erase_if(templist, isRider);
    std::erase_if(carOrder, isRider);
    std::erase_if(Player_Rank, [&rider](const auto& entry) { return entry.first.get() == &rider; });
    std::erase_if(availableEnemies, [&rider](const auto& o) { return o.get() == &rider.gameObject(); });
}

Car* RaceController::playerCar() const {
    for (const auto& c : allCars)
        if (c && c->isPlayer()) return c.get();
    return nullptr;
}

// Taken once a race, when it is decided: the sort may use a scratch buffer.
namespace {
// A lap-average speed as the ranking compares it: a rider with no usable samples counts as 0
// (a NaN would break the sort).
float rankingSpeed(float lapAverage) { return std::isfinite(lapAverage) ? lapAverage : 0.f; }
}  // namespace

void RaceController::rankByLapSpeed(int targetLaps) {
    Player_Rank.clear();
    for (const auto& car : newwCarlist)
        if (car) Player_Rank.emplace_back(car, rankingSpeed(car->Avg_SpeedInlaps(targetLaps)));
    std::stable_sort(Player_Rank.begin(), Player_Rank.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    newwCarlist.resize(Player_Rank.size());
    for (std::size_t place = 0; place < Player_Rank.size(); ++place) newwCarlist[place] = Player_Rank[place].first;
}

float RaceController::lapSpeedOf(const Car* car) const {
    for (const auto& [rider, speed] : Player_Rank)
        if (car && rider.get() == car) return speed;
    return 0.f;
}

}  // namespace racemodel
