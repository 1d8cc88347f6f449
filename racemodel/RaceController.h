#pragma once
// The race order of a track scene.
//
// When the scene is created it activates 4 to 8 of the opponents placed in the scene (a
// number drawn from numOfPlayers), gives them the opponents' names and removes the rest;
// allCars then holds the opponents in activation order. Before the first frame it adds the
// player's record last, ranks everyone once and starts the refresh: ManualUpdate, first after
// 0.1 s and then every 0.2 s for the life of the scene.
//
// removeRider takes a rider out of every list here at once (the elimination race removes the
// last rider before its object is destroyed); the next refresh ranks the riders left.
//
// ManualUpdate is the one refresh of the order. It ranks every live record of allCars by race
// distance (Car::GetDistance) into newwCarlist, index 0 leading, and sets playerCyclePos to
// the player's place in that list (1-based; 0 when the player has no record in allCars). Each
// rider appears in newwCarlist exactly once, and the list is as long as allCars' live
// records. Riders at the same distance keep the order of the previous refresh; a rider that
// was not in the previous order comes after those that were, in activation order.
//
// It may be called at any moment on the main loop to force a fresh order, for instance right
// before a finish or an elimination is decided; it raises no event and changes nothing but
// newwCarlist, playerCyclePos and each record's `distance`, so calling it twice in a row gives
// the same order. A rider removed from allCars (an elimination) leaves newwCarlist at the next
// refresh. Once gameStatus is gameOver it does nothing: the order and place stay as the race
// ended. From the first frame of the race newwCarlist and playerCyclePos are valid.
//
// The refresh allocates nothing (its scratch list is sized at start) and computes each
// rider's distance once.
#include "engine/core/Behaviour.h"
#include "racemodel/Car.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace racemodel {

class RaceController : public engine::Behaviour {
public:
    std::vector<engine::Ref<Car>> allCars;  // opponents in activation order, then the player
    std::vector<engine::Ref<Car>> carOrder;
    std::vector<engine::Ref<Car>> newwCarlist;                    // the race order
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
    /// Refreshes newwCarlist and playerCyclePos now (nothing once the race is over).
    void ManualUpdate();

    /// The player's record (null before the race-order start).
    Car* playerCar() const;
    /// Takes `rider` out of the race: out of allCars, the race order and every other list
    /// here, so that no list still holds it once its object is gone (an elimination). The
    /// order keeps the others' places; playerCyclePos is left as it was.
    void removeRider(const Car& rider);

    /// Re-ranks the race order by lap-average speed: each rider's Avg_SpeedInlaps(targetLaps)
    /// is taken in race order into Player_Rank (which it replaces), then the order is sorted by
    /// it, fastest first, riders with equal speeds keeping their places. playerCyclePos keeps
    /// the place by distance. Meant for the end of a race, once the order stands (game over);
    /// before that the next refresh ranks by distance again.
    void rankByLapSpeed(int targetLaps);
    /// The lap-average speed Player_Rank holds for `car`; 0 if it holds none.
    float lapSpeedOf(const Car* car) const;

private:
    // One rider being ranked: its record in allCars, its distance and its previous place.
    struct Standing {
        const engine::Ref<Car>* car;
        float distance;
        std::size_t previous;
    };

    void rankRiders();
    void gatherStandings();
    void sortStandings();
    void publishOrder();
    std::size_t previousPlace(const Car& car, std::size_t activation) const;

    std::vector<Standing> standings_;
};

}  // namespace racemodel
