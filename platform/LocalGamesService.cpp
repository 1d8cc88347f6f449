/*
 * Answers sign-in, achievement and score calls from memory, backed by the profile's table when an
 * engine is running. Reports go through keep, which has attach load the stored values, then raises
 * the best in memory and writes it to the table. The getters call attach too, so reading needs no
 * separate load step. Screens are only announced, through static events.
 */
#include "platform/LocalGamesService.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "platform/GamesTable.h"
#include "platform/ServiceSlot.h"

#include <algorithm>

namespace platform {

engine::Event<const std::string&> LocalGamesService::leaderboardOpened;
engine::Event<> LocalGamesService::achievementsOpened;

namespace {
using Slot = ServiceSlot<GamesService, LocalGamesService>;

constexpr const char* kAchievement = "achievement";
constexpr const char* kLeaderboard = "leaderboard";
}  // namespace

GamesService& GamesService::current() { return Slot::get(); }

void GamesService::install(std::unique_ptr<GamesService> service) { Slot::install(std::move(service)); }

LocalGamesService* LocalGamesService::local() { return dynamic_cast<LocalGamesService*>(&Slot::get()); }

void LocalGamesService::signIn() {
    signedIn_ = true;
    ++signIns_;
}

// Const because the const getters trigger the load, which is why the members it fills are mutable.
void LocalGamesService::attach() const {
    sqlite3* db = engine::Engine::exists() ? engine::prefs().connection() : nullptr;
    // A changed connection reloads the maps. With no engine both pointers are null, so only the
    // first call goes past this line. After a failed prepare db_ stays null, so a non-null
    // connection is tried again on the next call.
    if (attached_ && db == db_) return;
    attached_ = true;
    db_ = GamesTable::prepare(db) ? db : nullptr;
    // Without a usable table the maps keep what memory already holds.
    if (!db_) return;
    progress_ = GamesTable::read(db_, kAchievement);
    best_ = GamesTable::read(db_, kLeaderboard);
}

void LocalGamesService::keep(std::map<std::string, double>& kept, const char* kind, const std::string& id,
                             double value) {
    // Must come before the entry is looked up: attach may replace the whole map, which would leave
    // a reference into it dangling.
    attach();
    double& best = kept[id];
    best = std::max(best, value);
    if (db_) GamesTable::keepBest(db_, kind, id, value);
}

void LocalGamesService::reportProgress(const std::string& achievementId, double percent) {
    if (reports_.size() == kReportsKept) reports_.pop_front();
    // The report is logged as it came, even when signed out; only the kept value is clamped, so
    // 130 is logged as 130 and kept as 100.
    reports_.push_back({achievementId, percent});
    if (signedIn_) keep(progress_, kAchievement, achievementId, std::clamp(percent, 0.0, 100.0));
}

void LocalGamesService::reportScore(const std::string& leaderboardId, long score) {
    // A double holds whole scores exactly up to 2^53.
    if (signedIn_) keep(best_, kLeaderboard, leaderboardId, static_cast<double>(score));
}

const std::map<std::string, double>& LocalGamesService::achievements() const {
    attach();
    return progress_;
}

const std::map<std::string, double>& LocalGamesService::leaderboards() const {
    attach();
    return best_;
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
    const auto& boards = leaderboards();
    const auto it = boards.find(leaderboardId);
    return it == boards.end() ? 0 : static_cast<long>(it->second);
}

double LocalGamesService::progress(const std::string& achievementId) const {
    const auto& kept = achievements();
    const auto it = kept.find(achievementId);
    return it == kept.end() ? 0 : it->second;
}

}  // namespace platform
