#include "engine/storage/Prefs.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <sqlite3.h>

#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

void SqliteDbClose::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteStmtFinalize::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

namespace {

// Opening happens once at start-up, so it may wait a while for another writer to finish.
constexpr int kOpenBusyTimeoutMs = 1000;
// A commit runs inside a frame: wait a couple of milliseconds at most, then retry next frame.
constexpr int kCommitBusyTimeoutMs = 2;
// The commit at exit may wait longer: nothing else is left to do.
constexpr int kFlushBusyTimeoutMs = 3000;

// Entry i takes the schema from version i to i + 1; a new version appends its step here.
constexpr std::array<const char*, Prefs::kSchemaVersion> kMigrations = {
    // `value` has no declared type so floats keep their sign bit (a REAL column drops -0.0).
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value NOT NULL"
    ") WITHOUT ROWID",
};

// Indexed by Prefs::Type.
constexpr std::array<const char*, 3> kTypeNames = {"int", "float", "string"};

// Only a file that is positively damaged is moved aside. Every other failure (a full disk, an
// I/O error, no file descriptors left, a read-only file, no memory, a lock) says nothing about
// the file itself: it is left alone and tried again later.
bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string describe(sqlite3* db, int rc, std::string_view what) {
    return fmt::format("{}: {}", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

SqliteStmt prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return SqliteStmt(raw);
}

// Steps a prepared statement once and resets it for the next use.
int stepOnce(sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc;
}

void bindText(sqlite3_stmt* s, int index, const std::string& text) {
    // SQLITE_STATIC: the string outlives the step that reads it.
    sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string columnText(sqlite3_stmt* s, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

// The whole of `text` as a number, nothing before or after it.
template <typename T>
bool parseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// A row is read as its declared type whenever its value converts without loss: an int kept as
// 12500.0 or as the text '12500' is still 12500. Anything else is left unread (and untouched).
std::optional<int> readInt(sqlite3_stmt* s, int col) {
    sqlite3_int64 v = 0;
    switch (sqlite3_column_type(s, col)) {
    case SQLITE_INTEGER: v = sqlite3_column_int64(s, col); break;
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(s, col);
        if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) || d != std::trunc(d))
            return std::nullopt;
        v = static_cast<sqlite3_int64>(d);
        break;
    }
    case SQLITE_TEXT:
        if (!parseWhole(columnText(s, col), v)) return std::nullopt;
        break;
    default: return std::nullopt;
    }
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<float> readFloat(sqlite3_stmt* s, int col) {
    double v = 0;
    switch (sqlite3_column_type(s, col)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: v = sqlite3_column_double(s, col); break;
    case SQLITE_TEXT:
        if (!parseWhole(columnText(s, col), v)) return std::nullopt;
        break;
    default: return std::nullopt;
    }
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(v);
}

// Text that is not valid UTF-8 (a hand edit, an older build) is read with U+FFFD in place of
// each bad byte: nothing downstream (the UI, the automation's JSON) has to cope with it.
std::optional<std::string> readString(sqlite3_stmt* s, int col) {
    switch (sqlite3_column_type(s, col)) {
    case SQLITE_TEXT: return utf8::valid(columnText(s, col));
    case SQLITE_INTEGER: return columnText(s, col);  // SQLite spells an integer exactly
    default: return std::nullopt;
    }
}

bool sameValue(int a, int b) { return a == b; }
bool sameValue(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool sameValue(const std::string& a, const std::string& b) { return a == b; }

// "<path>.corrupt-<unix time>", with a counter on the rare second collision.
std::string asideName(const std::string& path) {
    const std::string base = fmt::format("{}.corrupt-{}", path, static_cast<long long>(std::time(nullptr)));
    std::string name = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(name, ec); ++n) name = fmt::format("{}-{}", base, n);
    return name;
}

// Renames the database and its journals aside. The journals travel with it under matching names,
// so the copy can still be opened for a look, and so a stale WAL is never replayed into the
// fresh file. Empty when there was nothing to move or the rename failed.
std::string moveAside(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return {};
    const std::string aside = asideName(path);
    std::filesystem::rename(path, aside, ec);
    if (ec) return {};
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code journalEc;
        if (std::filesystem::exists(path + suffix, journalEc))
            std::filesystem::rename(path + suffix, aside + suffix, journalEc);
    }
    return aside;
}

// Runs a fixed statement to completion; `firstText` receives column 0 of the first row.
bool run(sqlite3* db, const char* sql, std::string& reason, bool& damaged, std::string* firstText = nullptr) {
    int rc = SQLITE_OK;
    SqliteStmt s = prepare(db, sql, rc);
    bool first = true;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(s.get());
        if (rc == SQLITE_ROW && first && firstText) *firstText = columnText(s.get(), 0);
        first = first && rc != SQLITE_ROW;
    }
    if (rc == SQLITE_DONE) return true;
    reason = describe(db, rc, sql);
    damaged = isDamage(rc);
    return false;
}

// The first bytes of every SQLite database file.
constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};

}  // namespace

// --- the session's hold on the file

ProfileLock::~ProfileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

ProfileLock::ProfileLock(ProfileLock&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(o.fd_, -1);
    }
    return *this;
}

bool ProfileLock::take(const std::string& path, std::string& reason) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        reason = fmt::format("open: {}", std::strerror(errno));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        reason =
            errno == EWOULDBLOCK ? "another running game has it open" : fmt::format("lock: {}", std::strerror(errno));
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

std::unique_ptr<Prefs> Prefs::open(const std::string& path) {
    if (path.empty() || path == ":memory:") return openInMemory();
    auto prefs = openFile(path);
    prefs->wantedFile_ = true;
    return prefs;
}

std::unique_ptr<Prefs> Prefs::openFile(const std::string& path) {
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);  // failure shows up below

    OpenError err;
    if (auto prefs = tryOpen(path, err)) return prefs;
    switch (err.action) {
    case OpenError::Action::LeaveAndRetry: {
        logf(
            "prefs: cannot use {} now ({}); left it untouched, this session's profile lives in memory and "
            "the file is tried again every few seconds",
            path, err.reason);
        auto prefs = openInMemory();
        prefs->retryPath_ = path;
        prefs->commitsUntilRetry_ = kRetryEveryCommits;
        return prefs;
    }
    case OpenError::Action::LeaveAlone:
        logf("prefs: cannot use {} ({}); left it untouched, this session's profile lives in memory", path, err.reason);
        return openInMemory();
    case OpenError::Action::MoveAside: break;
    }
    const std::string aside = moveAside(path);
    if (aside.empty()) {
        logf("prefs: cannot use or move aside {} ({}); this session's profile lives in memory", path, err.reason);
        return openInMemory();
    }
    OpenError freshErr;
    if (auto prefs = tryOpen(path, freshErr)) {
        logf("prefs: {} was damaged ({}); moved it to {} and started a fresh profile", path, err.reason, aside);
        prefs->reset_ = true;
        return prefs;
    }
    logf(
        "prefs: {} was damaged ({}); moved it to {}, but a fresh one failed too ({}); this session's profile "
        "lives in memory",
        path, err.reason, aside, freshErr.reason);
    return openInMemory();
}

std::unique_ptr<Prefs> Prefs::openInMemory() {
    OpenError err;
    if (auto prefs = tryOpen(":memory:", err)) return prefs;
    // Only when SQLite cannot even allocate a connection: keep playing on the map alone.
    logf("prefs: in-memory store failed ({}); this session's profile will not be kept", err.reason);
    return std::make_unique<Prefs>(OpenToken{});
}

// What is at `path` before SQLite sees it: a directory, an empty file, or bytes that cannot
// be a database. SQLite itself would take a file shorter than its header for an empty one and
// write over it.
bool Prefs::checkFileShape(const std::string& path, OpenError& err, bool& wasEmpty) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) {
        err = {"a directory is in its place", OpenError::Action::LeaveAlone};
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) return true;  // a new profile
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return true;  // the open below says why
    wasEmpty = size == 0;
    if (wasEmpty) return true;
    std::string head(kSqliteHeader.size(), '\0');
    std::FILE* f = std::fopen(path.c_str(), "rb");
    const std::size_t got = f ? std::fread(head.data(), 1, head.size(), f) : 0;
    if (f) std::fclose(f);
    if (!f) return true;  // the open below says why
    if (got < head.size() || head != kSqliteHeader) {
        err = {fmt::format("not a database ({} byte(s) without the SQLite header)", size),
               OpenError::Action::MoveAside};
        return false;
    }
    return true;
}

std::unique_ptr<Prefs> Prefs::tryOpen(const std::string& path, OpenError& err) {
    auto prefs = std::make_unique<Prefs>(OpenToken{});
    const bool inMemory = path == ":memory:";
    bool wasEmpty = false;
    if (!inMemory && !checkFileShape(path, err, wasEmpty)) return nullptr;
    // One game at a time on a profile: a second one would overwrite the first one's saves.
    if (!inMemory && !prefs->lock_.take(path, err.reason)) return nullptr;

    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    prefs->db_.reset(raw);  // a handle comes back even on failure and must be closed
    if (rc != SQLITE_OK) {
        err.reason = describe(raw, rc, "open");
        if (isDamage(rc)) err.action = OpenError::Action::MoveAside;
        return nullptr;
    }
    sqlite3* db = raw;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);

    std::string verdict;
    bool damaged = false;
    auto fail = [&] {
        if (damaged) err.action = OpenError::Action::MoveAside;
        return nullptr;
    };
    if (!run(db, "PRAGMA integrity_check", err.reason, damaged, &verdict)) return fail();
    if (verdict != "ok") {
        err = {"integrity check: " + verdict, OpenError::Action::MoveAside};
        return nullptr;
    }
    std::string versionText;
    if (!run(db, "PRAGMA user_version", err.reason, damaged, &versionText)) return fail();

    int version = -1;
    std::from_chars(versionText.data(), versionText.data() + versionText.size(), version);
    if (version > kSchemaVersion) {
        err = {fmt::format("schema version {} is newer than this build's {}", version, kSchemaVersion),
               OpenError::Action::LeaveAlone};
        return nullptr;
    }
    if (version < 0) {
        err = {fmt::format("unknown schema version {}", versionText), OpenError::Action::MoveAside};
        return nullptr;
    }
    std::string foreignObjects;
    if (version == 0) {
        if (!run(db, "SELECT count(*) FROM sqlite_schema WHERE name <> 'prefs'", err.reason, damaged, &foreignObjects))
            return fail();
        if (foreignObjects != "0") {
            err = {fmt::format("another program's database ({} table(s) or index(es) of its own)", foreignObjects),
                   OpenError::Action::LeaveAlone};
            return nullptr;
        }
    }
    // Only now that the file is known to be ours do we change anything in it.
    if (!run(db, "PRAGMA journal_mode = WAL", err.reason, damaged) ||
        !run(db, "PRAGMA synchronous = NORMAL", err.reason, damaged))
        return fail();
    if (version < kSchemaVersion) {
        if (!run(db, "BEGIN IMMEDIATE", err.reason, damaged)) return fail();
        bool migrated = true;
        for (int v = version; v < kSchemaVersion && migrated; ++v)
            migrated = run(db, kMigrations[static_cast<size_t>(v)], err.reason, damaged);
        const std::string setVersion = fmt::format("PRAGMA user_version = {}", kSchemaVersion);
        migrated =
            migrated && run(db, setVersion.c_str(), err.reason, damaged) && run(db, "COMMIT", err.reason, damaged);
        if (!migrated) {
            std::string ignored;
            bool ignoredDamage = false;
            run(db, "ROLLBACK", ignored, ignoredDamage);
            return fail();
        }
    }
    // At our own version the table must be there: a file without it is a damaged profile.
    const bool ours = version == kSchemaVersion;
    if (!prefs->prepareStatements(err, ours) || !prefs->loadRows(err)) return nullptr;
    if (wasEmpty) logf("prefs: {} was an empty file; started a fresh profile in it", path);
    sqlite3_busy_timeout(db, kCommitBusyTimeoutMs);
    return prefs;
}

bool Prefs::prepareStatements(OpenError& err, bool schemaExpected) {
    struct Wanted {
        SqliteStmt& stmt;
        const char* sql;
    };
    const Wanted wanted[] = {
        {stmts_.begin, "BEGIN IMMEDIATE"},
        {stmts_.commit, "COMMIT"},
        {stmts_.rollback, "ROLLBACK"},
        {stmts_.upsert, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"},
        {stmts_.erase, "DELETE FROM prefs WHERE key = ?1"},
        {stmts_.eraseAll, "DELETE FROM prefs"},
    };
    for (const Wanted& w : wanted) {
        int rc = SQLITE_OK;
        w.stmt = prepare(db_.get(), w.sql, rc);
        if (rc != SQLITE_OK) {
            err.reason = describe(db_.get(), rc, w.sql);
            if (isDamage(rc) || (schemaExpected && (rc & 0xff) == SQLITE_ERROR))
                err.action = OpenError::Action::MoveAside;
            return false;
        }
    }
    return true;
}

// Rows this build cannot read (a hand edit, a value out of range) are skipped, not fatal: the
// rest of the profile is still good. They stay in the file until their key is written again.
bool Prefs::loadRows(OpenError& err) {
    int rc = SQLITE_OK;
    SqliteStmt s = prepare(db_.get(), "SELECT key, type, value FROM prefs", rc);
    std::vector<std::string> skipped;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(s.get());
        if (rc != SQLITE_ROW) break;
        const std::string type = columnText(s.get(), 1);
        std::optional<Value> value;
        if (type == kTypeNames[0]) {
            if (auto v = readInt(s.get(), 2)) value = *v;
        } else if (type == kTypeNames[1]) {
            if (auto v = readFloat(s.get(), 2)) value = *v;
        } else if (type == kTypeNames[2]) {
            if (auto v = readString(s.get(), 2)) value = std::move(*v);
        }
        if (value) entries_[columnText(s.get(), 0)].value = std::move(value);
        else skipped.push_back(columnText(s.get(), 0));
    }
    if (rc != SQLITE_DONE) {
        err.reason = describe(db_.get(), rc, "load");
        if (isDamage(rc)) err.action = OpenError::Action::MoveAside;
        return false;
    }
    if (!skipped.empty()) {
        constexpr std::size_t kNamed = 8;  // a log line, not a dump
        std::string names;
        for (std::size_t i = 0; i < std::min(skipped.size(), kNamed); ++i)
            names += fmt::format("{}'{}'", i ? ", " : "", skipped[i]);
        if (skipped.size() > kNamed) names += fmt::format(" and {} more", skipped.size() - kNamed);
        logf("prefs: ignored {} unreadable row(s) in {}, left as they are: {}", skipped.size(),
             sqlite3_db_filename(db_.get(), "main"), names);
    }
    return true;
}

Prefs::~Prefs() { flush(); }

bool Prefs::flush() {
    // The last chance to save: worth waiting a few seconds for another writer's lock.
    if (db_) sqlite3_busy_timeout(db_.get(), kFlushBusyTimeoutMs);
    const bool saved = commit();
    if (!saved) logf("prefs: closing with {} change(s) that never reached the disk", dirty_.size());
    if (db_) sqlite3_busy_timeout(db_.get(), kCommitBusyTimeoutMs);
    return saved && !lostFile();
}

bool Prefs::lostFile() const { return !retryPath_.empty() || (wantedFile_ && !onDisk()); }

Prefs::Health Prefs::health() const {
    if (lostFile()) return Health::InMemory;
    if (failing_) return Health::NotSaving;
    return reset_ ? Health::Reset : Health::Saving;
}

bool Prefs::onDisk() const {
    if (!db_) return false;
    const char* file = sqlite3_db_filename(db_.get(), "main");
    return file && file[0] != '\0';
}

// The file could not be used at start for a passing reason. Once it can, its profile is the
// one that counts: what it holds is kept, and this session adds only the keys it lacks (the
// session began on defaults, so its values are no better than the file's).
void Prefs::retryFile() {
    commitsUntilRetry_ = kRetryEveryCommits;
    OpenError err;
    std::unique_ptr<Prefs> file = tryOpen(retryPath_, err);
    if (!file) {
        if (err.action != OpenError::Action::LeaveAndRetry) {
            logf("prefs: {} still cannot be used ({}); no more retries this session", retryPath_, err.reason);
            retryPath_.clear();
        }
        return;
    }
    int added = 0;
    for (auto& [key, entry] : entries_)
        if (entry.value && !file->find(key)) {
            std::visit([&file, &k = key](const auto& v) { file->store(k, v); }, *entry.value);
            ++added;
        }
    logf("prefs: {} can be used again; its profile is back, with {} key(s) of this session it lacked", retryPath_,
         added);
    stmts_ = std::move(file->stmts_);
    db_ = std::move(file->db_);
    lock_ = std::move(file->lock_);
    entries_.swap(file->entries_);
    dirty_.swap(file->dirty_);  // iterators follow the swapped nodes
    wipePending_ = false;
    retryPath_.clear();
}

std::string Prefs::defaultPath() {
    // Relative XDG paths are invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return fmt::format("{}/zorvik/profile.db", xdg);
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        return fmt::format("{}/.local/share/zorvik/profile.db", home);
    return "./zorvik/profile.db";
}

const Prefs::Value* Prefs::find(const std::string& key) const {
    const auto it = entries_.find(key);
    return it != entries_.end() && it->second.value ? &*it->second.value : nullptr;
}

int Prefs::getInt(const std::string& key, int def) const {
    const Value* v = find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : def;
}

float Prefs::getFloat(const std::string& key, float def) const {
    const Value* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : def;
}

std::string Prefs::getString(const std::string& key, const std::string& def) const {
    const Value* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : def;
}

bool Prefs::hasKey(const std::string& key) const { return find(key) != nullptr; }

std::optional<Prefs::Type> Prefs::typeOf(const std::string& key) const {
    const Value* v = find(key);
    return v ? std::optional<Type>(static_cast<Type>(v->index())) : std::nullopt;
}

std::vector<std::string> Prefs::keys() const {
    std::vector<std::string> out;
    for (const auto& [key, entry] : entries_)
        if (entry.value) out.push_back(key);
    return out;
}

// Writing the value a key already holds changes nothing, so a screen that stores its state every
// frame does not cause a commit every frame.
template <typename T>
void Prefs::store(const std::string& key, const T& v) {
    auto it = entries_.find(key);
    if (it == entries_.end()) it = entries_.emplace(key, Entry{}).first;
    std::optional<Value>& slot = it->second.value;
    if (slot) {
        if (const T* old = std::get_if<T>(&*slot); old && sameValue(*old, v)) return;
        *slot = v;
    } else {
        slot.emplace(std::in_place_type<T>, v);
    }
    markDirty(it);
}

void Prefs::setInt(const std::string& key, int v) { store(key, v); }

void Prefs::setFloat(const std::string& key, float v) {
    if (!std::isfinite(v)) {
        logf("prefs: refused non-finite float {} for key '{}'", v, key);
        return;
    }
    store(key, v);
}

void Prefs::setString(const std::string& key, const std::string& v) {
    if (utf8::isValid(v)) return store(key, v);
    logf("prefs: '{}' was given text that is not UTF-8; stored it with U+FFFD for each bad byte", utf8::valid(key));
    store(key, utf8::valid(v));
}

void Prefs::deleteKey(const std::string& key) {
    const auto it = entries_.find(key);
    if (it == entries_.end() || !it->second.value) return;
    it->second.value.reset();
    markDirty(it);
}

void Prefs::deleteAll() {
    // Everything goes, committed or not; one DELETE at commit replaces the per-key rows.
    entries_.clear();
    dirty_.clear();
    wipePending_ = true;
}

void Prefs::markDirty(Entries::iterator it) {
    if (it->second.dirty) return;
    it->second.dirty = true;
    dirty_.push_back(it);
}

bool Prefs::commit() {
    if (!retryPath_.empty() && --commitsUntilRetry_ <= 0) retryFile();
    if (!hasPendingChanges()) return true;
    if (!db_) {  // no SQLite at all (see openInMemory): the map is all there is
        forgetPending();
        return true;
    }
    std::string reason;
    if (writePending(reason)) {
        forgetPending();
        failing_ = false;
        return true;
    }
    if (!failing_)
        logf("prefs: commit failed ({}); keeping {} change(s) pending and retrying every frame", reason,
             dirty_.size() + (wipePending_ ? 1 : 0));
    failing_ = true;
    return false;
}

bool Prefs::writePending(std::string& reason) {
    sqlite3* db = db_.get();
    int rc = stepOnce(stmts_.begin.get());
    if (rc != SQLITE_DONE) {
        reason = describe(db, rc, "begin");
        return false;
    }
    bool ok = !wipePending_ || (rc = stepOnce(stmts_.eraseAll.get())) == SQLITE_DONE;
    for (size_t i = 0; ok && i < dirty_.size(); ++i) {
        rc = writeEntry(dirty_[i]->first, dirty_[i]->second);
        ok = rc == SQLITE_DONE;
    }
    ok = ok && (rc = stepOnce(stmts_.commit.get())) == SQLITE_DONE;
    if (ok) return true;
    reason = describe(db, rc, "write");
    // Some errors (a full disk during COMMIT) have already rolled the transaction back.
    if (!sqlite3_get_autocommit(db)) stepOnce(stmts_.rollback.get());
    return false;
}

int Prefs::writeEntry(const std::string& key, const Entry& e) {
    if (!e.value) {
        sqlite3_stmt* s = stmts_.erase.get();
        bindText(s, 1, key);
        return stepOnce(s);
    }
    sqlite3_stmt* s = stmts_.upsert.get();
    bindText(s, 1, key);
    sqlite3_bind_text(s, 2, kTypeNames[e.value->index()], -1, SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&*e.value)) sqlite3_bind_int(s, 3, *i);
    else if (const float* f = std::get_if<float>(&*e.value))
        sqlite3_bind_double(s, 3, static_cast<double>(*f));  // exact: every float is a double
    else bindText(s, 3, std::get<std::string>(*e.value));
    return stepOnce(s);
}

void Prefs::forgetPending() {
    for (const auto it : dirty_) {
        if (it->second.value) it->second.dirty = false;
        else entries_.erase(it);
    }
    dirty_.clear();
    wipePending_ = false;
}

}  // namespace engine
