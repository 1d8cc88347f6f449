#pragma once
// The platform's games service: sign-in, the leaderboard and the achievements. On the phone it
// is the store's service; off the phone a local stand-in serves it. The game reaches it only
// through these calls.
#include <memory>
#include <string>

namespace platform {

class GamesService {
public:
    virtual ~GamesService() = default;

    virtual void signIn() = 0;
    virtual bool isSignedIn() const = 0;
    /// Reports `percent` (0..100) of the achievement `achievementId`, without waiting for an answer.
    virtual void reportProgress(const std::string& achievementId, double percent) = 0;
    /// Posts `score` to the leaderboard `leaderboardId` (only a higher score replaces one).
    virtual void reportScore(const std::string& leaderboardId, long score) = 0;
    /// Shows the service's own screen of the leaderboard, or of the achievements.
    virtual void showLeaderboard(const std::string& leaderboardId) = 0;
    virtual void showAchievements() = 0;

    /// The leaderboard the game posts its high score to.
    static constexpr const char* kLeaderboardId = "zorvik_high_score";

    /// The service of this run (the local stand-in unless another was installed).
    static GamesService& current();
    static void install(std::unique_ptr<GamesService> service);
};

}  // namespace platform
