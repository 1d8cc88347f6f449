#pragma once
// Leaving a race, shared by every mode controller. Both ways go through the loading screen,
// from any state of the race, and neither writes the profile: a race left before its result
// is not scored.
//   restart  the race is held at full speed and the active track loads again; the race
//            parameters drawn for it stay as they were
//   home     full speed, and the main menu loads
// Each way does to the banner ad what the mode has it do.
#include "racemodel/RaceModes.h"

namespace race {

class RaceExit {
public:
    static void restart(racemodel::Banner banner);
    static void home(racemodel::Banner banner);

private:
    static void apply(racemodel::Banner banner);
};

}  // namespace race
