#include "platform/LocalGamesService.h"

#include "engine/core/Log.h"
#include "platform/ServiceSlot.h"

#include <algorithm>

namespace platform {

engine::Event<const std::string&> LocalGamesService::leaderboardOpened;
engine::Event<> LocalGamesService::achievementsOpened;

namespace {
using Slot = ServiceSlot<GamesService, LocalGamesService>;
}  // namespace

GamesService& GamesService::current() { return Slot::get(); }

void GamesService::install(std::unique_ptr<GamesService> service) { Slot::install(std::move(service)); }

LocalGamesService* LocalGamesService::local() { return dynamic_cast<LocalGamesService*>(&Slot::get()); }

void LocalGamesService::signIn() {
    signedIn_ = true;
    ++signIns_;
}

void LocalGamesService::reportProgress(const std::string& achievementId, double percent) {
    if (reports_.size() == kReportsKept) reports_.pop_front();
    reports_.push_back({achievementId, percent});
    if (!signedIn_) return;
    double& best = progress_[achievementId];
    best = std::max(best, std::clamp(percent, 0.0, 100.0));
}

void LocalGamesService::reportScore(const std::string& leaderboardId, long score) {
    if (!signedIn_) return;
    long& best = best_[leaderboardId];
    if (score > best) best = score;
}

void LocalGamesService::showLeaderboard(const std::string& leaderboardId) {
    ++leaderboardsShown_;
    engine::logf("games service: leaderboard {} (best {})", leaderboardId, bestScore(leaderboardId));
    leaderboardOpened.raise(leaderboardId);
}

void LocalGamesService::showAchievements() {
    ++achievementsShown_;
    engine::logLine("games service: achievements");
    achievementsOpened.raise();
}

long LocalGamesService::bestScore(const std::string& leaderboardId) const {
    const auto it = best_.find(leaderboardId);
    return it == best_.end() ? 0 : it->second;
}

double LocalGamesService::progress(const std::string& achievementId) const {
    const auto it = progress_.find(achievementId);
    return it == progress_.end() ? 0 : it->second;
}

}  // namespace platform
