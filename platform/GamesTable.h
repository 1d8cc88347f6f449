#pragma once
// Where the local games service keeps what it was told, in the profile's database beside the
// profile itself: the table "games_service" (kind 'achievement' or 'leaderboard', id, value),
// one row per achievement (its best progress) and per leaderboard (its best score). Every
// write lands at once and keeps the larger value. A failing statement is one log line and
// changes nothing.
#include <map>
#include <string>

struct sqlite3;

namespace platform {

class GamesTable {
public:
    /// Creates the table in `db` if it is missing; false (with a log line) when it cannot.
    static bool prepare(sqlite3* db);
    /// Keeps `value` for (`kind`, `id`) unless a larger one is kept.
    static void keepBest(sqlite3* db, const std::string& kind, const std::string& id, double value);
    /// Every (`id`, value) kept under `kind`.
    static std::map<std::string, double> read(sqlite3* db, const std::string& kind);
};

}  // namespace platform
