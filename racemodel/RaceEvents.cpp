/*
 * Defines the one instance of each static race event, so code that raises an event and code that
 * listens to it, wherever each is compiled, meet at the same object.
 */
#include "racemodel/RaceEvents.h"

namespace racemodel {

engine::Event<int> RaceEvents::countdownStep;
engine::Event<bool> RaceEvents::clockRunning;
engine::Event<Car&> RaceEvents::wholeLapPassed;
engine::Event<Car&> RaceEvents::lapCompleted;
engine::Event<Car&> RaceEvents::riderFinished;
engine::Event<Car&> RaceEvents::riderEliminated;
engine::Event<int, bool> RaceEvents::raceDecided;
engine::Event<std::string_view> RaceEvents::impact;
engine::Event<bool> RaceEvents::nitro;
engine::Event<> RaceEvents::playerFell;
engine::Event<Car&, shell::TypeItem> RaceEvents::pickUp;

}  // namespace racemodel
