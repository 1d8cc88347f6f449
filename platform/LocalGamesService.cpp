#include "platform/LocalGamesService.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace platform {

namespace {
std::unique_ptr<GamesService>& installed() {
    static std::unique_ptr<GamesService> service = std::make_unique<LocalGamesService>();
    return service;
}

const bool registered = engine::registerProcessReset([] { installed() = std::make_unique<LocalGamesService>(); });
}  // namespace

GamesService& GamesService::current() { return *installed(); }

void GamesService::install(std::unique_ptr<GamesService> service) {
    if (service) installed() = std::move(service);
}

void LocalGamesService::signIn() {
    signedIn_ = true;
    ++signIns_;
}

void LocalGamesService::reportScore(const std::string& leaderboardId, long score) {
    long& best = best_[leaderboardId];
    if (score > best) best = score;
}

void LocalGamesService::showLeaderboard(const std::string& leaderboardId) {
    ++leaderboardsShown_;
    engine::logf("games service: leaderboard {} (best {})", leaderboardId, bestScore(leaderboardId));
}

void LocalGamesService::showAchievements() {
    ++achievementsShown_;
    engine::logLine("games service: achievements");
}

long LocalGamesService::bestScore(const std::string& leaderboardId) const {
    const auto it = best_.find(leaderboardId);
    return it == best_.end() ? 0 : it->second;
}

}  // namespace platform
