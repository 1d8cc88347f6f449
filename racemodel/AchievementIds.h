#pragma once
// The achievements the games service is configured with: five per race mode, one for each
// role a podium place can advance, and the one leaderboard of the high score. The checkpoint
// mode has its own third-place achievement like every other mode.
#include "shell/GameTypes.h"

#include <array>
#include <string>

namespace racemodel {

enum class AchievementRole { fiveWins, fiftyWins, hundredWins, twentySecondPlaces, thirtyThirdPlaces };

struct AchievementIds {
    static constexpr std::array<shell::GameModes, 4> kModes{shell::GameModes::classicRace, shell::GameModes::checkPoint,
                                                            shell::GameModes::elimination, shell::GameModes::timetrail};
    static constexpr std::array<AchievementRole, 5> kRoles{
        AchievementRole::fiveWins, AchievementRole::fiftyWins, AchievementRole::hundredWins,
        AchievementRole::twentySecondPlaces, AchievementRole::thirtyThirdPlaces};

    /// The service's identifier of `role` in `mode`, e.g. "zorvik_classic_five_wins".
    static std::string id(shell::GameModes mode, AchievementRole role);
    /// What the player reads, e.g. "CLASSIC: 5 WINS".
    static std::string title(shell::GameModes mode, AchievementRole role);
};

}  // namespace racemodel
