/*
 * Joins fixed text parts, chosen by mode and role, into an achievement's identifier and its
 * displayed title. Elimination with fiftyWins gives "zorvik_elimination_fifty_wins" and
 * "ELIMINATION: 50 WINS".
 */
#include "racemodel/AchievementIds.h"

namespace racemodel {

namespace {
const char* modeName(shell::GameModes mode) {
    switch (mode) {
    case shell::GameModes::checkPoint: return "checkpoint";
    case shell::GameModes::classicRace: return "classic";
    // Spelled differently from the enumerator, so identifiers can't be derived from enumerator
    // names.
    case shell::GameModes::timetrail: return "timetrial";
    case shell::GameModes::elimination: return "elimination";
    }
    // Reached only by a value that matches no enumerator, such as a cast integer; it then shares
    // the classic mode's identifiers.
    return "classic";
}

const char* modeTitle(shell::GameModes mode) {
    switch (mode) {
    case shell::GameModes::checkPoint: return "CHECKPOINT";
    case shell::GameModes::classicRace: return "CLASSIC";
    case shell::GameModes::timetrail: return "TIME TRIAL";
    case shell::GameModes::elimination: return "ELIMINATION";
    }
    return "CLASSIC";
}

// Both pointers refer to string literals, which outlive every copy of the struct.
struct RoleNames {
    const char* id;
    const char* title;
};

RoleNames roleNames(AchievementRole role) {
    switch (role) {
    case AchievementRole::fiveWins: return {"five_wins", "5 WINS"};
    case AchievementRole::fiftyWins: return {"fifty_wins", "50 WINS"};
    case AchievementRole::hundredWins: return {"hundred_wins", "100 WINS"};
    case AchievementRole::twentySecondPlaces: return {"twenty_seconds", "20 SECOND PLACES"};
    case AchievementRole::thirtyThirdPlaces: return {"thirty_thirds", "30 THIRD PLACES"};
    }
    return {"five_wins", "5 WINS"};
}
}  // namespace

std::string AchievementIds::id(shell::GameModes mode, AchievementRole role) {
    return std::string("zorvik_") + modeName(mode) + "_" + roleNames(role).id;
}

std::string AchievementIds::title(shell::GameModes mode, AchievementRole role) {
    return std::string(modeTitle(mode)) + ": " + roleNames(role).title;
}

}  // namespace racemodel
