#pragma once
// Leaving a race, shared by every mode controller. Both ways go through the loading screen,
// from any state of the race, and neither writes the profile: a race left before its result
// is not scored.
//   restart  the banner shows, the race is held at full speed and the active track loads
//            again; the race parameters drawn for it stay as they were
//   home     the banner goes, full speed, and the main menu loads
namespace race {

class RaceExit {
public:
    static void restart();
    static void home();
};

}  // namespace race
