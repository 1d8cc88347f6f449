/*
 * Turns decided races into podium counters in the profile and progress reports to the games
 * service. awake loads the counters and subscribes to race results, so preferences must be
 * available by then. Each result is routed by mode to that mode's step and on to advance, which
 * stores the raised counter before reporting from it. One table ties each mode to its profile keys
 * and cached fields, and loading, reading and writing all go through it.
 */
#include "race/Achivement_Handler.h"

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/Prefs.h"
#include "platform/GamesService.h"
#include "race/RaceStatus.h"
#include "racemodel/AchievementIds.h"
#include "racemodel/RaceEvents.h"

#include <algorithm>
#include <array>

namespace race {

engine::Ref<Achivement_Handler> Achivement_Handler::instance;

namespace {
using racemodel::AchievementIds;
using racemodel::AchievementRole;
using shell::GameModes;

// Drops the static reference at a process reset, so a handler from before it is not reached
// through instance.
const bool registered = engine::registerProcessReset([] { Achivement_Handler::instance.reset(); });

constexpr int kSecondPlacesNeeded = 20, kThirdPlacesNeeded = 30;

// The counters of one mode for first, second and third place.
struct ModeCounters {
    GameModes mode;
    std::array<const char*, 3> keys;
    // Pointers to members, so the same table row finds both the key and the cached field of a
    // place; index 0 is first place.
    std::array<int Achivement_Handler::*, 3> fields;
};

// The leading blank in two classic keys is part of the stored name, and removing it would read
// another entry. The classic row must stay at index 1, because countersOf falls back to it for a
// mode that has no row.
const std::array<ModeCounters, 4> kCounters{{
    {GameModes::checkPoint,
     {"checkpoint_win_count", "checkpoint_2_count", "checkpoint_3_count"},
     {&Achivement_Handler::checkpoint_win_count, &Achivement_Handler::checkpoint_2_count,
      &Achivement_Handler::checkpoint_3_count}},
    {GameModes::classicRace,
     {"classic_win_count", " classic_2_count", " classic_3_count"},
     {&Achivement_Handler::classic_win_count, &Achivement_Handler::classic_2_count,
      &Achivement_Handler::classic_3_count}},
    {GameModes::elimination,
     {"elimination_win_count", "elimination_2_count", "elimination_3_count"},
     {&Achivement_Handler::elimination_win_count, &Achivement_Handler::elimination_2_count,
      &Achivement_Handler::elimination_3_count}},
    {GameModes::timetrail,
     {"timetrial_win_count", "timetrial_2_count", "timetrial_3_count"},
     {&Achivement_Handler::timetrial_win_count, &Achivement_Handler::timetrial_2_count,
      &Achivement_Handler::timetrial_3_count}},
}};

const ModeCounters& countersOf(GameModes mode) {
    for (const auto& c : kCounters)
        if (c.mode == mode) return c;
    return kCounters[1];
}

// Maps places 1..3 to indexes 0..2 and clamps the rest: 0 gives index 0 and 7 gives index 2.
std::size_t slot(int place) { return static_cast<std::size_t>(std::clamp(place, 1, 3) - 1); }

void report(GameModes mode, AchievementRole role, int percent) {
    platform::GamesService::current().reportProgress(AchievementIds::id(mode, role), static_cast<double>(percent));
}
}  // namespace

void Achivement_Handler::awake() {
    instance = this;
    loadCounters();
    // The mode is read when the result arrives, not when subscribing, so it is the mode of the
    // race just decided as RaceStatus gives it. The second event value is ignored.
    decided_ = racemodel::RaceEvents::raceDecided.subscribe(
        [this](int place, bool) { podiumPlace(RaceStatus::mode(), place); });
}

void Achivement_Handler::onDestroy() {
    // The callback captures this, so the subscription must not outlive the handler.
    decided_.reset();
    // Another handler may have published itself since; clearing without this test would drop that
    // one.
    if (instance.get() == this) instance.reset();
}

void Achivement_Handler::loadCounters() {
    for (const auto& mode : kCounters)
        for (std::size_t i = 0; i < 3; ++i) this->*mode.fields[i] = engine::prefs().getInt(mode.keys[i]);
}

const char* Achivement_Handler::key(GameModes mode, int place) { return countersOf(mode).keys[slot(place)]; }

int& Achivement_Handler::cached(GameModes mode, int place) { return this->*countersOf(mode).fields[slot(place)]; }

// The stored value overwrites the cache on each read, so assigning to a public counter field alone
// does not change a count.
int Achivement_Handler::count(GameModes mode, int place) {
    return cached(mode, place) = engine::prefs().getInt(key(mode, place));
}

void Achivement_Handler::setCount(GameModes mode, int place, int value) {
    engine::prefs().setInt(key(mode, place), value);
    cached(mode, place) = value;
}

// Multiplying first keeps the fraction: 7 of 30 gives 700 / 30 = 23, while 7 / 30 would already be
// 0. A needed of 0 would divide by zero.
int Achivement_Handler::placeProgress(int count, int needed) { return std::min(count * 100 / needed, 100); }

void Achivement_Handler::podiumPlace(GameModes mode, int rank) {
    switch (mode) {
    case GameModes::checkPoint: CheckPoint_Achivement(rank); break;
    case GameModes::classicRace: Classic_Achivement(rank); break;
    case GameModes::elimination: Elimination_Achivement(rank); break;
    case GameModes::timetrail: Timetrail_Achivement(rank); break;
    }
}

void Achivement_Handler::reportWins(GameModes mode, int wins) {
    // Separate tests, not a chain: at 60 wins the first two both report, and they do so again on
    // each further win, which gives a report dropped while signed out another chance.
    if (wins >= 5) report(mode, AchievementRole::fiveWins, 100);
    if (wins >= 50) report(mode, AchievementRole::fiftyWins, 100);
    if (wins >= 100) report(mode, AchievementRole::hundredWins, 100);
}

// One podium place `rank` of `mode`, counted in the counter of `countedPlace`.
void Achivement_Handler::advance(GameModes mode, int rank, int countedPlace) {
    // Other ranks must stop here, since slot would clamp them onto a podium counter and a fifth
    // place would count as a third.
    if (rank < 1 || rank > 3) return;
    // The rank picks the achievement and countedPlace picks the counter. A classic second place
    // with a win count of 9 raises that count to 10 and reports 10 * 100 / 20 = 50 for second
    // places.
    setCount(mode, countedPlace, count(mode, countedPlace) + 1);
    const int c = count(mode, countedPlace);
    if (rank == 1) reportWins(mode, c);
    if (rank == 2) report(mode, AchievementRole::twentySecondPlaces, placeProgress(c, kSecondPlacesNeeded));
    if (rank == 3) report(mode, AchievementRole::thirtyThirdPlaces, placeProgress(c, kThirdPlacesNeeded));
}

void Achivement_Handler::CheckPoint_Achivement(int rank) { advance(GameModes::checkPoint, rank, rank); }

void Achivement_Handler::Elimination_Achivement(int rank) { advance(GameModes::elimination, rank, rank); }

void Achivement_Handler::Timetrail_Achivement(int rank) { advance(GameModes::timetrail, rank, rank); }

void Achivement_Handler::Classic_Achivement(int rank) { advance(GameModes::classicRace, rank, 1); }

void Achivement_Handler::achiv_add() {
    for (const auto& mode : kCounters)
        for (int place = 1; place <= 3; ++place) setCount(mode.mode, place, count(mode.mode, place) + 1);
    // The loop above reports nothing. These two calls add once more and report, so a checkpoint
    // second-place count of 4 goes to 5 in the loop, then to 6 here, and reports 30.
    CheckPoint_Achivement(2);
    CheckPoint_Achivement(3);
}

}  // namespace race
