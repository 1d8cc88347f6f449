#pragma once
// The games service off the phone. Sign-in always succeeds (and lasts for the run). Signed in,
// it keeps each achievement's best progress and each leaderboard's best score in the profile's
// database (GamesTable), so they outlive the run; a report while signed out is dropped. Off
// any profile (no engine running) it keeps them for the run only. Its two screens are the game's own,
// opened through the events below by whoever builds them (the main menu). The last reports
// are kept in order, so tests and automation can see what the game told the service.
#include "engine/core/Event.h"
#include "platform/GamesService.h"

#include <deque>
#include <map>

struct sqlite3;

namespace platform {

struct AchievementReport {
    std::string id;
    double percent = 0;
};

class LocalGamesService : public GamesService {
public:
    static constexpr std::size_t kReportsKept = 32;

    void signIn() override;
    bool isSignedIn() const override { return signedIn_; }
    void reportProgress(const std::string& achievementId, double percent) override;
    void reportScore(const std::string& leaderboardId, long score) override;
    void showLeaderboard(const std::string& leaderboardId) override;
    void showAchievements() override;

    long bestScore(const std::string& leaderboardId) const;
    /// The best progress reported for `achievementId` (0 when none).
    double progress(const std::string& achievementId) const;
    const std::map<std::string, double>& achievements() const;
    const std::map<std::string, double>& leaderboards() const;
    /// Achievement reports, oldest first (at most kReportsKept).
    const std::deque<AchievementReport>& reports() const { return reports_; }
    int leaderboardsShown() const { return leaderboardsShown_; }
    int achievementsShown() const { return achievementsShown_; }
    int signIns() const { return signIns_; }

    /// Raised when a screen is asked for (by whichever local service is installed): the
    /// leaderboard's identifier, or nothing.
    static engine::Event<const std::string&> leaderboardOpened;
    static engine::Event<> achievementsOpened;

    /// The local service of this run, or null when another service is installed.
    static LocalGamesService* local();

private:
    bool signedIn_ = false;
    int signIns_ = 0;
    int leaderboardsShown_ = 0;
    int achievementsShown_ = 0;
    // What the profile's table holds, read when this service first meets that profile.
    void attach() const;
    void keep(std::map<std::string, double>& kept, const char* kind, const std::string& id, double value);

    mutable sqlite3* db_ = nullptr;
    mutable bool attached_ = false;
    mutable std::map<std::string, double> best_;
    mutable std::map<std::string, double> progress_;
    std::deque<AchievementReport> reports_;
};

}  // namespace platform
