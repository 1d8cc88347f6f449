#pragma once
// The race order of a track scene. When the scene starts it activates 4 to 8 of the opponents
// placed in the scene, names them and removes the rest; then, five times a second, it ranks
// every racer by race distance into newwCarlist (index 0 leads).
#include "engine/core/Behaviour.h"
#include "racemodel/Car.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace racemodel {

class RaceController : public engine::Behaviour {
public:
    std::vector<engine::Ref<Car>> allCars;       // opponents in activation order, then the player
    std::vector<engine::Ref<Car>> carOrder;
    std::vector<engine::Ref<Car>> newwCarlist;   // the race order
    std::vector<std::pair<engine::Ref<Car>, float>> Player_Rank;  // the race controllers' own use
    std::vector<engine::Ref<Car>> carListLap;
    std::vector<std::int32_t> numOfPlayers{4, 5, 6, 7, 8};
    std::vector<engine::Ref<engine::GameObject>> availableEnemies;
    std::vector<engine::Ref<Car>> templist;

    static std::int32_t playerCyclePos;
    static engine::Ref<RaceController> raceController;
    static std::int32_t enemiestoGenerste;

    void awake() override;
    void start() override;

    void GenerateEnemies();
    void ManualUpdate();

    /// The player's record (null before the race-order start).
    Car* playerCar() const;
};

} // namespace racemodel
