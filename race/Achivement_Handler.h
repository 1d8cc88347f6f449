#pragma once
// Achievement progress for podium finishes. It listens to the race's result and advances the
// achievements of the mode the game is in with the player's place (1..3; any other place does
// nothing). Twelve podium counters live in the profile, one per mode and place; each is cached
// here, read back through its getter and written through its setter. A first place reports
// 100 to every win threshold the count has reached (5, 50, 100); a second place reports
// count x 100 / 20 and a third place count x 100 / 30 (integer division, at most 100).
//
// The classic mode counts every podium place in its win count: a second or third place grows
// "classic_win_count" and reports that count; its own second- and third-place counters are
// only advanced by achiv_add. The checkpoint mode's third place reports to its own
// third-place achievement, as every other mode's does.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "shell/GameTypes.h"

namespace race {

class Achivement_Handler : public engine::Behaviour {
public:
    static engine::Ref<Achivement_Handler> instance;

    // The cached counters, named after their profile keys (the classic second- and third-place
    // keys begin with a blank: " classic_2_count", " classic_3_count").
    int checkpoint_win_count = 0, checkpoint_2_count = 0, checkpoint_3_count = 0;
    int classic_win_count = 0, classic_2_count = 0, classic_3_count = 0;
    int elimination_win_count = 0, elimination_2_count = 0, elimination_3_count = 0;
    int timetrial_win_count = 0, timetrial_2_count = 0, timetrial_3_count = 0;

    /// Publishes itself, loads the twelve counters and listens to decided races.
    void awake() override;
    void onDestroy() override;

    void CheckPoint_Achivement(int rank);
    void Classic_Achivement(int rank);
    void Elimination_Achivement(int rank);
    void Timetrail_Achivement(int rank);
    /// Adds 1 to all twelve counters, then runs the checkpoint steps for ranks 2 and 3.
    void achiv_add();

    /// The counter of `mode` for `place` (1..3), read back from the profile into the cache.
    int count(shell::GameModes mode, int place);
    /// Writes the counter of `mode` for `place` (1..3) to the profile and the cache.
    void setCount(shell::GameModes mode, int place, int value);

    /// The profile key of the counter of `mode` for `place` (1..3).
    static const char* key(shell::GameModes mode, int place);
    /// Progress of a place count towards `needed` places: count x 100 / needed, at most 100.
    static int placeProgress(int count, int needed);

private:
    int& cached(shell::GameModes mode, int place);
    void podiumPlace(shell::GameModes mode, int rank);
    void advance(shell::GameModes mode, int rank, int countedPlace);
    void reportWins(shell::GameModes mode, int wins);
    void loadCounters();

    engine::Subscription decided_;
};

}  // namespace race
