/*
 * Stores and reads numbers keyed by a (kind, id) pair in one SQLite table, over a connection that
 * the caller passes in and keeps open. Nothing is held between calls: keepBest and read each
 * compile a statement, bind it, step it and finalize it on return. The table must exist before
 * those statements can compile, so prepare comes first.
 */
#include "platform/GamesTable.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <memory>

namespace platform {

namespace {
struct Finalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// Logs and returns an empty Statement when the SQL does not compile, so callers test the result
// before binding to it.
Statement prepared(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        engine::logf("games service: {} ({})", sqlite3_errmsg(db), sql);
        sqlite3_finalize(raw);
        return nullptr;
    }
    return Statement(raw);
}

void bindText(sqlite3_stmt* s, int at, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not outlive this call.
    sqlite3_bind_text(s, at, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
}  // namespace

bool GamesTable::prepare(sqlite3* db) {
    if (!db) return false;
    char* error = nullptr;
    const int rc = sqlite3_exec(db,
                                "CREATE TABLE IF NOT EXISTS games_service (kind TEXT NOT NULL, id TEXT NOT NULL, "
                                "value REAL NOT NULL, PRIMARY KEY (kind, id))",
                                nullptr, nullptr, &error);
    if (rc != SQLITE_OK) engine::logf("games service: cannot keep its table ({})", error ? error : "?");
    // SQLite allocates the message; on success the pointer stays null, which sqlite3_free accepts.
    sqlite3_free(error);
    return rc == SQLITE_OK;
}

void GamesTable::keepBest(sqlite3* db, const std::string& kind, const std::string& id, double value) {
    // The primary key turns a second insert into an update: with 40 stored, 25 leaves 40 and 60
    // replaces it.
    const Statement s = prepared(db,
                                 "INSERT INTO games_service (kind, id, value) VALUES (?1, ?2, ?3) "
                                 "ON CONFLICT (kind, id) DO UPDATE SET value = max(value, excluded.value)");
    if (!s) return;
    bindText(s.get(), 1, kind);
    bindText(s.get(), 2, id);
    sqlite3_bind_double(s.get(), 3, value);
    if (sqlite3_step(s.get()) != SQLITE_DONE) engine::logf("games service: not kept ({})", sqlite3_errmsg(db));
}

std::map<std::string, double> GamesTable::read(sqlite3* db, const std::string& kind) {
    std::map<std::string, double> rows;
    const Statement s = prepared(db, "SELECT id, value FROM games_service WHERE kind = ?1");
    if (!s) return rows;
    bindText(s.get(), 1, kind);
    // Result columns count from 0, while the bound parameters above count from 1.
    while (sqlite3_step(s.get()) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0))] = sqlite3_column_double(s.get(), 1);
    return rows;
}

}  // namespace platform
