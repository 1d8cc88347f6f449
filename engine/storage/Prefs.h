#pragma once
// The player's persistent profile: typed key/value pairs kept in one SQLite file.
//
// How it works: open() loads every row into an in-memory map, and from then on reads never touch
// the disk. A write updates the map at once and marks the key dirty; the game loop calls commit()
// once at the end of each frame, which writes all dirty keys in one transaction. So a frame's
// writes reach the file together or not at all, and a frame without writes costs one branch.
//
// On disk (readable with the sqlite3 shell):
//   prefs(key TEXT PRIMARY KEY, type TEXT 'int'|'float'|'string', value)
// `value` has no declared type on purpose: a REAL column would turn -0.0 into 0.0, and we want a
// float to read back with exactly the bits it was written with.
//
// The file runs in WAL mode with synchronous=NORMAL: a killed process never loses or tears a
// committed frame (the WAL is written before commit() returns), and a frame with changes does not
// wait for an fsync on the loop thread. A power cut may drop the last few frames' writes, never
// corrupt the file.
//
// Not thread-safe: owned and used by the game-loop thread.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SqliteDbClose {
    void operator()(sqlite3* db) const;
};
struct SqliteStmtFinalize {
    void operator()(sqlite3_stmt* s) const;
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteDbClose>;
using SqliteStmt = std::unique_ptr<sqlite3_stmt, SqliteStmtFinalize>;

/// An exclusive advisory lock (flock) on a profile file, held while the object lives.
class ProfileLock {
public:
    ProfileLock() = default;
    ~ProfileLock();
    ProfileLock(ProfileLock&& o) noexcept;
    ProfileLock& operator=(ProfileLock&& o) noexcept;
    /// Opens (creating if missing) and locks `path`; false with `reason` when it cannot.
    bool take(const std::string& path, std::string& reason);

private:
    int fd_ = -1;
};

class Prefs {
    struct OpenToken {
        explicit OpenToken() = default;
    };

public:
    enum class Type { Int, Float, String };

    static constexpr int kSchemaVersion = 1;  ///< kept in PRAGMA user_version

    /// Opens or creates the store at `path` ("" or ":memory:" = in-memory, gone on destruction).
    /// Never fails, and never moves or changes a file for a passing reason:
    ///  - a damaged file (not a database, SQLite's corrupt or not-a-database verdicts, a failed
    ///    integrity check, our schema broken) is renamed to "<path>.corrupt-<unix time>" and a
    ///    fresh store is created, with one log line;
    ///  - a file that cannot be used now (another running game holds it, a full disk, an I/O
    ///    error, no file descriptors, read-only, no memory) is left untouched; the session runs
    ///    in memory and commit() tries the file again every kRetryEveryCommits calls;
    ///  - another program's database, a newer build's, or a directory in its place is left
    ///    untouched and the session runs in memory.
    /// An open store holds an exclusive lock on the file (flock) until it is destroyed.
    /// Creates missing parent directories.
    static std::unique_ptr<Prefs> open(const std::string& path);

    /// $XDG_DATA_HOME/zorvik/profile.db, else ~/.local/share/zorvik/profile.db.
    static std::string defaultPath();

    explicit Prefs(OpenToken) {}  ///< use open()
    ~Prefs();                     ///< commits what is pending
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    /// Reads never convert: a key holding another type (or no key) yields `def`.
    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0.f) const;
    std::string getString(const std::string& key, const std::string& def = "") const;

    /// Writes are visible to the next read at once and reach the file on the next commit().
    /// A write replaces the key's previous value whatever its type.
    void setInt(const std::string& key, int v);
    void setFloat(const std::string& key, float v);                ///< NaN/inf: refused, one log line
    void setString(const std::string& key, const std::string& v);  ///< invalid UTF-8: U+FFFD, one log line

    bool hasKey(const std::string& key) const;
    std::optional<Type> typeOf(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();
    std::vector<std::string> keys() const;  ///< byte-wise sorted

    /// Called once at the end of every frame: writes every change since the last successful
    /// commit in one transaction. On failure (disk full, read-only, locked) nothing in memory is
    /// lost, the changes stay pending for the next call and the file keeps its last committed
    /// state; one log line per streak of failures. True on success or when nothing was pending.
    bool commit();
    bool hasPendingChanges() const { return wipePending_ || !dirty_.empty(); }
    /// The last commit, waiting up to a few seconds for a lock: true when every change is on
    /// disk (false also when the session's profile lives in memory only). The destructor calls it.
    bool flush();

    /// The store's database, for a component that keeps a table of its own beside `prefs`
    /// (named after itself, written outside the frame's commit). Null without one.
    sqlite3* connection() const { return db_.get(); }

    /// Whether the player's progress is being kept, for the player to be told when it is not.
    enum class Health {
        Saving,     // kept as asked: on disk (or in memory when ":memory:" was asked for)
        Reset,      // on disk, in a fresh profile: the old file was damaged and moved aside
        InMemory,   // the file cannot be used: nothing of this session will be kept
        NotSaving,  // on disk, but the last commits failed (full disk, locked): changes wait
    };
    Health health() const;

    /// How often a store that could not use its file at start tries it again, in commits (frames).
    static constexpr int kRetryEveryCommits = 300;

private:
    using Value = std::variant<int, float, std::string>;  // alternative order matches Type

    // An entry without a value is a deletion not yet committed; it leaves the map on commit.
    struct Entry {
        std::optional<Value> value;
        bool dirty = false;
    };
    using Entries = std::map<std::string, Entry, std::less<>>;

    struct Statements {
        SqliteStmt begin, commit, rollback, upsert, erase, eraseAll;
    };

    struct OpenError {
        std::string reason;
        enum class Action {
            MoveAside,      // positively damaged
            LeaveAndRetry,  // a passing failure: try again later
            LeaveAlone,     // not ours to touch
        } action = Action::LeaveAndRetry;
    };

    static std::unique_ptr<Prefs> openInMemory();
    static std::unique_ptr<Prefs> openFile(const std::string& path);
    static std::unique_ptr<Prefs> tryOpen(const std::string& path, OpenError& err);
    static bool checkFileShape(const std::string& path, OpenError& err, bool& wasEmpty);
    bool prepareStatements(OpenError& err, bool schemaExpected);
    bool loadRows(OpenError& err);

    const Value* find(const std::string& key) const;
    template <typename T>
    void store(const std::string& key, const T& v);
    void markDirty(Entries::iterator it);
    bool writePending(std::string& reason);
    int writeEntry(const std::string& key, const Entry& e);
    void forgetPending();
    void retryFile();
    bool onDisk() const;
    bool lostFile() const;  // a file was asked for, and this session runs in memory instead

    // Members are destroyed in reverse: the statements are finalized before the connection
    // closes, and the lock is let go last.
    ProfileLock lock_;
    SqliteDb db_;
    Statements stmts_;
    Entries entries_;
    std::vector<Entries::iterator> dirty_;  // keeps its capacity, so steady frames do not allocate
    bool wipePending_ = false;              // deleteAll() not yet committed
    bool failing_ = false;                  // inside a streak of failed commits (logged once)
    bool reset_ = false;                    // the file was damaged and replaced by a fresh one
    std::string retryPath_;                 // the file to try again, while the session runs in memory
    int commitsUntilRetry_ = 0;
    bool wantedFile_ = false;  // opened for a file, not ":memory:"
};

}  // namespace engine
