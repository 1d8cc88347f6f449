#pragma once
// What happens in a race, as events. Race code raises them where the thing happens; the HUD,
// sound, ads, achievements and the race flow listen instead of being called. Every event is
// raised on the main loop; a listener holds its Subscription for as long as it listens
// (a component: from awake or onEnable to onDestroy or onDisable).
//
// Raising an event copies its handler list: events are for moments (a lap, a finish, a knock),
// never for something raised every frame or step.
#include "engine/core/Event.h"
#include "shell/GameTypes.h"

#include <string_view>

namespace racemodel {

class Car;

struct RaceEvents {
    /// A countdown step begins: 0, 1, 2 show "3", "2", "1"; 3 is "go" (the race is put in play
    /// as that step ends, a second later).
    static engine::Event<int> countdownStep;
    /// The race clock started (true) or stopped (false): the mode controller's
    /// `canStartCountDown`.
    static engine::Event<bool> clockRunning;
    /// A rider entered a node with a whole lap passed in order (the crowd cheers the player).
    static engine::Event<Car&> wholeLapPassed;
    /// A rider completed a lap (its lap count has just grown).
    static engine::Event<Car&> lapCompleted;
    /// A rider crossed the finish with the race's laps done.
    static engine::Event<Car&> riderFinished;
    /// A rider dropped out of an elimination race.
    static engine::Event<Car&> riderEliminated;
    /// The player's result is decided: place 1.. (0: off the podium count), won or lost.
    static engine::Event<int, bool> raceDecided;
    /// The player's bicycle knocked into something, named by the other collider's tag.
    static engine::Event<std::string_view> impact;
    /// The player's nitro started (true) or ended (false).
    static engine::Event<bool> nitro;
    /// The player's bicycle fell: it has lain on its side or upside down, or been off the
    /// road, long enough to count. The mode controller offers the retry.
    static engine::Event<> playerFell;
    /// A rider collected a track item.
    static engine::Event<Car&, shell::TypeItem> pickUp;
};

}  // namespace racemodel
