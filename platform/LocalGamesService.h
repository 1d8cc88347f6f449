#pragma once
// The games service off the phone: sign-in always succeeds, the best score of each leaderboard
// is kept for the run, and the service's screens are one log line each (and counted, so tests
// can see what was opened).
#include "platform/GamesService.h"

#include <map>

namespace platform {

class LocalGamesService : public GamesService {
public:
    void signIn() override;
    bool isSignedIn() const override { return signedIn_; }
    void reportScore(const std::string& leaderboardId, long score) override;
    void showLeaderboard(const std::string& leaderboardId) override;
    void showAchievements() override;

    long bestScore(const std::string& leaderboardId) const;
    int leaderboardsShown() const { return leaderboardsShown_; }
    int achievementsShown() const { return achievementsShown_; }
    int signIns() const { return signIns_; }

private:
    bool signedIn_ = false;
    int signIns_ = 0;
    int leaderboardsShown_ = 0;
    int achievementsShown_ = 0;
    std::map<std::string, long> best_;
};

}  // namespace platform
