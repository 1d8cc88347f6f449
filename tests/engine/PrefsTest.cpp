/*
 * Tests the Prefs key-value store, both in memory and on real SQLite files. The in-memory tests
 * pin types, key listing and change tracking. The file tests run in a temporary directory: one
 * Prefs writes and closes, then a new Prefs or a raw SQLite connection reads what landed. For
 * damage and odd rows the flow turns round, with the raw connection or plain file writes acting
 * before Prefs opens. Closing a Prefs commits what is pending, so scopes and resets decide when
 * data reaches the file. The last tests break commits and kill a writing process to check that a
 * frame lands whole or not at all.
 */
#include "engine/storage/Prefs.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>
#include <bit>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Prefs;
using Stored = std::variant<int, float, std::string>;

// Collects every log line written while it is alive.
struct LogLines {
    // Declared before capture on purpose: members are destroyed in reverse order, so the callback
    // is gone before the vector it appends to. The callback also holds this, so the object must
    // stay where it was built.
    std::vector<std::string> lines;
    engine::LogCapture capture{[this](const std::string& line) { lines.push_back(line); }};
};

// A variant holds one alternative at a time, so exactly one of the three setters runs.
void put(Prefs& prefs, const std::string& key, const Stored& v) {
    if (const int* i = std::get_if<int>(&v)) prefs.setInt(key, *i);
    if (const float* f = std::get_if<float>(&v)) prefs.setFloat(key, *f);
    if (const std::string* s = std::get_if<std::string>(&v)) prefs.setString(key, *s);
}

// Floats compare by bits, so -0.0 and 0.0 differ.
void expectHolds(const Prefs& prefs, const std::string& key, const Stored& v) {
    SCOPED_TRACE("key '" + key + "'");
    ASSERT_TRUE(prefs.hasKey(key));
    if (const int* i = std::get_if<int>(&v)) {
        // The default ~*i differs from *i for every int (for 3 it is -4), so a getter that fell
        // back to its default cannot pass by luck.
        EXPECT_EQ(prefs.getInt(key, ~*i), *i);
    } else if (const float* f = std::get_if<float>(&v)) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.getFloat(key, 99.f)), std::bit_cast<std::uint32_t>(*f));
    } else {
        EXPECT_EQ(prefs.getString(key, "<default>"), std::get<std::string>(v));
    }
}

// Opens a connection beside Prefs, creating the file when it does not exist yet. In calls such as
// exec(openRaw(path_).get(), ...) the temporary owner lives until the end of the full expression,
// so the handle stays valid during the call.
engine::SqliteDb openRaw(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    return engine::SqliteDb(db);
}

// ASSERT_EQ needs a void function and returns only from exec, so after a failed statement the
// calling test is marked as failed but carries on.
void exec(sqlite3* db, const char* sql) {
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

// Column 0 of the first row, "" when there is none.
std::string scalar(sqlite3* db, const char* sql) {
    std::string out;
    // Columns arrive as text, with a null pointer for SQL NULL. That case becomes the string
    // "NULL", which keeps it apart from "no row", where out stays empty.
    auto first = [](void* target, int, char** cols, char**) {
        *static_cast<std::string*>(target) = cols[0] ? cols[0] : "NULL";
        return 1;  // stop after one row
    };
    // The result is not checked because stopping through the callback makes sqlite3_exec report
    // SQLITE_ABORT even when a row was read.
    sqlite3_exec(db, sql, first, &out, nullptr);
    return out;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // bytes are on file when the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Gives each test its own directory, so moved-aside files and SQLite's companion files from one
// test cannot be seen by another. Tests that loop over cases call TearDown and SetUp themselves to
// get the same separation per case.
class PrefsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the template has to be a writable
        // string and its final content is the directory name.
        std::string tmpl = fs::temp_directory_path() / "prefs-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        path_ = dir_ + "/profile.db";
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::vector<std::string> asideFiles() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string name = e.path().filename();
            // A database moved aside may take its -wal and -shm companions with it. They are left
            // out so that one damaged profile counts as one file.
            if (name.starts_with("profile.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
                out.push_back(e.path());
        }
        return out;
    }

    std::string dir_;
    std::string path_;
};

// ---------------------------------------------------------------------------------------------
// Types and keys

TEST(PrefsTypes, EachKeyAnswersOnlyToItsOwnType) {
    auto prefs = Prefs::open(":memory:");
    prefs->setInt("i", 7);
    prefs->setFloat("f", 2.5f);
    prefs->setString("s", "seven");

    // Every key is read through all three getters. For example "f" holds 2.5f, so getInt must give
    // the default -1 and not a truncated 2.
    struct Case {
        const char* key;
        std::optional<Prefs::Type> type;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // -1 / -1.f / "def" are the defaults passed in; a wrong type must yield them, not a conversion.
    const Case cases[] = {
        {"i", Prefs::Type::Int, 7, -1.f, "def"},
        {"f", Prefs::Type::Float, -1, 2.5f, "def"},
        {"s", Prefs::Type::String, -1, -1.f, "seven"},
        {"missing", std::nullopt, -1, -1.f, "def"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(prefs->typeOf(c.key), c.type);
        EXPECT_EQ(prefs->getInt(c.key, -1), c.asInt);
        EXPECT_EQ(prefs->getFloat(c.key, -1.f), c.asFloat);
        EXPECT_EQ(prefs->getString(c.key, "def"), c.asString);
    }
    // Called without a default, the getters fall back to 0 and the empty string.
    EXPECT_EQ(prefs->getInt("missing"), 0);
    EXPECT_EQ(prefs->getString("missing"), "");
}

TEST(PrefsTypes, WritingAnotherTypeReplacesTheValue) {
    auto prefs = Prefs::open("");
    prefs->setInt("coins", 5);
    // A key has one value and one type at a time. After this write the int 5 is gone, and getInt
    // gives its default -1 although the text "5" would parse.
    prefs->setString("coins", "5");
    EXPECT_EQ(prefs->typeOf("coins"), Prefs::Type::String);
    EXPECT_EQ(prefs->getInt("coins", -1), -1);
    EXPECT_EQ(prefs->getString("coins"), "5");
}

TEST(PrefsKeys, HasDeleteAndSortedListing) {
    auto prefs = Prefs::open(":memory:");
    for (const char* k : {"b", "a", " classic_2_count", "c"}) prefs->setInt(k, 1);
    // The order is by character code, so the key with the leading space (0x20) comes before "a"
    // (0x61). The space is part of the key and must not be trimmed.
    EXPECT_EQ(prefs->keys(), (std::vector<std::string>{" classic_2_count", "a", "b", "c"}));

    prefs->deleteKey("b");
    EXPECT_FALSE(prefs->hasKey("b"));
    EXPECT_EQ(prefs->getInt("b", 9), 9);
    EXPECT_EQ(prefs->typeOf("b"), std::nullopt);
    EXPECT_EQ(prefs->keys(), (std::vector<std::string>{" classic_2_count", "a", "c"}));

    prefs->setInt("b", 2);  // a deleted key can come back
    EXPECT_EQ(prefs->getInt("b"), 2);

    prefs->deleteAll();
    EXPECT_TRUE(prefs->keys().empty());
    EXPECT_FALSE(prefs->hasKey("a"));
    EXPECT_TRUE(prefs->commit());
}

TEST(PrefsCommit, OnlyRealChangesArePending) {
    auto prefs = Prefs::open(":memory:");
    EXPECT_FALSE(prefs->hasPendingChanges());
    EXPECT_TRUE(prefs->commit());  // nothing pending is a success

    prefs->setInt("level", 3);
    // The stored value is -0.f because -0.f == 0.f is true. Only a comparison by bits can tell the
    // "+0 replacing -0" case below from an unchanged value.
    prefs->setFloat("volume", -0.f);
    EXPECT_TRUE(prefs->hasPendingChanges());
    EXPECT_TRUE(prefs->commit());
    EXPECT_FALSE(prefs->hasPendingChanges());

    struct Case {
        const char* what;
        std::function<void(Prefs&)> write;
        bool pending;
    };
    // The cases share one store and depend on their order. "level" goes from int 3 to int 4, then
    // to float 3 and is then deleted, while "volume" remains so that "delete all" still has
    // something to remove. Each case ends with a commit, so the next starts with nothing pending.
    const Case cases[] = {
        {"same int", [](Prefs& p) { p.setInt("level", 3); }, false},
        {"same float bits", [](Prefs& p) { p.setFloat("volume", -0.f); }, false},
        {"deleting a missing key", [](Prefs& p) { p.deleteKey("nope"); }, false},
        {"new int", [](Prefs& p) { p.setInt("level", 4); }, true},
        {"+0 replacing -0", [](Prefs& p) { p.setFloat("volume", 0.f); }, true},
        {"same number as another type", [](Prefs& p) { p.setFloat("level", 3.f); }, true},
        {"delete", [](Prefs& p) { p.deleteKey("level"); }, true},
        {"delete all", [](Prefs& p) { p.deleteAll(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.write(*prefs);
        EXPECT_EQ(prefs->hasPendingChanges(), c.pending);
        EXPECT_TRUE(prefs->commit());
        EXPECT_FALSE(prefs->hasPendingChanges());
    }
}

TEST(PrefsFloat, NonFiniteIsRefusedWithOneLineAndTheOldValueStays) {
    auto prefs = Prefs::open(":memory:");
    prefs->setFloat("speed", 12.5f);
    ASSERT_TRUE(prefs->commit());
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        LogLines log;
        // One write hits an existing key and the other a new one. A refused write must leave the
        // old value, create no key and mark nothing as pending.
        prefs->setFloat("speed", bad);
        prefs->setFloat("fresh", bad);
        EXPECT_EQ(log.lines.size(), 2u);  // one per refused write
        EXPECT_EQ(prefs->getFloat("speed"), 12.5f);
        EXPECT_FALSE(prefs->hasKey("fresh"));
        EXPECT_FALSE(prefs->hasPendingChanges());
    }
}

TEST(PrefsPath, DefaultPathFollowsXdgThenHome) {
    struct Env {
        const char* name;
        std::optional<std::string> saved;
    };
    // The old values are copied into strings because a pointer from getenv may become invalid once
    // setenv or unsetenv changes the environment.
    Env env[] = {{"XDG_DATA_HOME", {}}, {"HOME", {}}};
    for (Env& e : env)
        if (const char* v = std::getenv(e.name)) e.saved = v;

    struct Case {
        const char* xdg;  // nullptr = unset
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME is used. Unset, empty and relative values all fall back to
    // .local/share under HOME.
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/zorvik/profile.db"},
        {nullptr, "/home/rider/.local/share/zorvik/profile.db"},
        {"", "/home/rider/.local/share/zorvik/profile.db"},
        {"relative/dir", "/home/rider/.local/share/zorvik/profile.db"},  // relative XDG paths are invalid
    };
    setenv("HOME", "/home/rider", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
        else unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(Prefs::defaultPath(), c.expected);
    }
    // Puts the process environment back for later tests. A variable that was unset at the start is
    // unset again, not left as an empty string. The EXPECT checks above do not return early, so
    // this line is reached after a mismatch too.
    for (const Env& e : env) e.saved ? setenv(e.name, e.saved->c_str(), 1) : unsetenv(e.name);
}

// ---------------------------------------------------------------------------------------------
// Persistence

TEST_F(PrefsFileTest, OddKeysAndValuesSurviveReopenBitForBit) {
    // Each entry targets one way to lose data: quotes and SQL text would break a statement built
    // by pasting keys in, and the strings with an embedded NUL are given explicit lengths (10 and
    // 3) because they would otherwise end at the NUL. The numeric entries cover the limits of int
    // and float.
    const std::vector<std::pair<std::string, Stored>> cases = {
        {" classic_2_count", 3},
        {"it's \"quoted\"", std::string("say \"hi\" it's")},
        {"'; DROP TABLE prefs; --", 1},
        {"名前 🚲 ключ", std::string("ünïcödé ✓")},
        {"", std::string("")},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {std::string(10000, 'k'), std::string(100000, 'v')},
        {"int max", std::numeric_limits<int>::max()},
        {"int min", std::numeric_limits<int>::min()},
        {"negative zero", -0.f},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"float max", std::numeric_limits<float>::max()},
        {"float lowest", std::numeric_limits<float>::lowest()},
        {"tenth", 0.1f},
        {"whole float", 2.f},
    };
    {
        auto prefs = Prefs::open(path_);
        for (const auto& [key, v] : cases) put(*prefs, key, v);
        prefs->setInt("doomed", 1);
        // The commit puts "doomed" into the file first, so the delete that follows has a real row
        // to remove and tests more than dropping an unsaved key.
        ASSERT_TRUE(prefs->commit());
        prefs->deleteKey("doomed");
        // No commit: closing commits what is pending.
    }
    auto prefs = Prefs::open(path_);
    for (const auto& [key, v] : cases) expectHolds(*prefs, key, v);
    EXPECT_FALSE(prefs->hasKey("doomed"));
    // The count shows that no two odd keys were merged into one and that no extra row was left
    // behind.
    EXPECT_EQ(prefs->keys().size(), cases.size());
}

TEST_F(PrefsFileTest, FileIsPlainlyReadableAndCarriesTheSchemaVersion) {
    {
        auto prefs = Prefs::open(path_);
        prefs->setInt(" classic_2_count", 3);
        prefs->setFloat("volume", 0.75f);
        prefs->setString("name", "Ada");
    }
    auto raw = openRaw(path_);
    // Read through plain SQLite, so this pins the file format itself: table name, column names,
    // type words and version. A change to any of them affects existing profiles, even if Prefs can
    // still read its own output.
    EXPECT_EQ(scalar(raw.get(), "PRAGMA user_version"), std::to_string(Prefs::kSchemaVersion));
    EXPECT_EQ(scalar(raw.get(), "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(scalar(raw.get(), "SELECT type || '=' || value FROM prefs WHERE key = ' classic_2_count'"), "int=3");
    // 0.75 is exact in binary and prints the same after widening to double. A value such as 0.1f
    // would print with extra digits.
    EXPECT_EQ(scalar(raw.get(), "SELECT type || '=' || value FROM prefs WHERE key = 'volume'"), "float=0.75");
    EXPECT_EQ(scalar(raw.get(), "SELECT type || '=' || value FROM prefs WHERE key = 'name'"), "string=Ada");
}

TEST_F(PrefsFileTest, DeleteAllReachesTheFile) {
    {
        auto prefs = Prefs::open(path_);
        for (int i = 0; i < 10; ++i) prefs->setInt("k" + std::to_string(i), i);
        ASSERT_TRUE(prefs->commit());
        // The wipe and the later write are committed together when the scope closes. The wipe must
        // apply to the ten rows already in the file and not to "after", which was set later.
        prefs->deleteAll();
        prefs->setString("after", "wipe");
    }
    auto prefs = Prefs::open(path_);
    EXPECT_EQ(prefs->keys(), std::vector<std::string>{"after"});
}

TEST_F(PrefsFileTest, MissingParentDirectoriesAreCreated) {
    const std::string nested = dir_ + "/a/b/c/profile.db";
    {
        LogLines log;
        auto prefs = Prefs::open(nested);
        prefs->setInt("x", 1);
        EXPECT_TRUE(prefs->commit());
        // Creating directories is an ordinary first start and is not worth a log line.
        EXPECT_TRUE(log.lines.empty());
    }
    EXPECT_EQ(Prefs::open(nested)->getInt("x"), 1);
}

// ---------------------------------------------------------------------------------------------
// Damaged files

TEST_F(PrefsFileTest, UnusableFileIsMovedAsideAndAFreshStoreOpens) {
    // 500 values of 40 characters are about 20000 bytes, so the table spans several 4096-byte
    // pages. The store closes when the lambda returns, which commits the rows before any damage is
    // done.
    auto makeRealStore = [this] {
        auto prefs = Prefs::open(path_);
        for (int i = 0; i < 500; ++i) prefs->setString("key" + std::to_string(i), std::string(40, 'x'));
    };
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"random bytes",
         [this] {
             std::mt19937 rng(42);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = static_cast<char>(rng());
             writeFile(path_, bytes);
         }},
        {"a damaged table page",
         [&, this] {
             makeRealStore();
             // Opening for both reading and writing keeps the existing content. With out alone the
             // stream would truncate the file and the case would no longer test a damaged page.
             std::fstream f(path_, std::ios::binary | std::ios::in | std::ios::out);
             // SQLite numbers pages from 1, so page 1 with the file header covers bytes 0 to 4095
             // and stays intact. The file still looks like a database until the table is read.
             f.seekp(4096);  // page 2: the prefs table's root
             f << std::string(4096, '\xa5');
         }},
        {"table missing",
         [&, this] {
             makeRealStore();
             auto raw = openRaw(path_);
             // Only the table goes. The schema version written by Prefs stays, so the file still
             // claims to be a profile.
             exec(raw.get(), "DROP TABLE prefs");
         }},
        {"negative schema version",
         [&, this] {
             makeRealStore();
             auto raw = openRaw(path_);
             exec(raw.get(), "PRAGMA user_version = -3");
         }},
        {"one byte", [this] { writeFile(path_, "x"); }},
        {"text without the database header", [this] { writeFile(path_, std::string(600, 'a')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // TearDown has to come first, since SetUp overwrites dir_ and the old directory could then
        // no longer be removed. The directory of the last case is removed by the normal TearDown.
        TearDown();
        SetUp();
        c.damage();
        const std::string before = fs::is_regular_file(path_) ? readFile(path_) : "";
        {
            LogLines log;
            auto prefs = Prefs::open(path_);
            // Recovery is reported once, at open. The check after the commit below shows that
            // using the fresh store adds no further line.
            EXPECT_EQ(log.lines.size(), 1u);
            EXPECT_TRUE(prefs->keys().empty());
            prefs->setInt("fresh", 1);
            EXPECT_TRUE(prefs->commit());
            EXPECT_TRUE(log.lines.size() == 1u);
        }
        const auto aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        if (!before.empty()) {
            EXPECT_EQ(readFile(aside[0]), before) << "the damaged file is kept as it was";
        }

        // The second open must be silent: the replacement is a normal profile, not one that is
        // recovered again at each start.
        LogLines log;
        EXPECT_EQ(Prefs::open(path_)->getInt("fresh"), 1);
        EXPECT_TRUE(log.lines.empty());
    }
}

// Files that are not ours to change: the session runs in memory and the file stays as it was.
TEST_F(PrefsFileTest, FilesNotOursAreLeftUntouchedAndTheSessionRunsInMemory) {
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a newer build's profile",
         [this] {
             // The temporary Prefs commits and closes at the end of this statement, so the raw
             // connection on the next line finds a finished file.
             Prefs::open(path_)->setInt("level", 7);
             // This counts as a newer build only while Prefs::kSchemaVersion is below 2.
             exec(openRaw(path_).get(), "PRAGMA user_version = 2");
         }},
        {"another program's database",
         [this] {
             // The raw open creates the file. Its user_version stays 0 and it holds a foreign
             // table, unlike the "table missing" case above, where the version set by Prefs
             // remains and the file is moved aside.
             auto raw = openRaw(path_);
             exec(raw.get(), "CREATE TABLE songs (title TEXT); INSERT INTO songs VALUES ('x')");
         }},
        {"a directory in its place", [this] { fs::create_directory(path_); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.make();
        // A directory has no bytes to compare, so before stays empty and the content check at the
        // end is skipped for that case.
        const std::string before = fs::is_regular_file(path_) ? readFile(path_) : "";
        {
            LogLines log;
            auto prefs = Prefs::open(path_);
            EXPECT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(prefs->health(), Prefs::Health::InMemory);
            prefs->setInt("level", 1);
            // In memory a commit still succeeds, so callers need no special path. Only flush,
            // checked below, tells whether the values reached a file.
            EXPECT_TRUE(prefs->commit());
            for (int i = 0; i < Prefs::kRetryEveryCommits + 1; ++i) prefs->commit();  // never retried
            EXPECT_FALSE(prefs->flush()) << "nothing of this session was kept";
        }
        EXPECT_TRUE(asideFiles().empty());
        if (!before.empty()) {
            EXPECT_EQ(readFile(path_), before);
        }
    }
}

// A zero-length file is taken over in place, whereas a file with a single stray byte is moved
// aside. Nothing is lost by reusing an empty file, but the takeover is still logged.
TEST_F(PrefsFileTest, AnEmptyFileBecomesAFreshProfileWithOneLine) {
    writeFile(path_, "");
    {
        LogLines log;
        auto prefs = Prefs::open(path_);
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(prefs->health(), Prefs::Health::Saving);
        prefs->setInt("level", 2);
    }
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_EQ(Prefs::open(path_)->getInt("level"), 2);
}

TEST_F(PrefsFileTest, ASecondGameOnTheSameProfileNeverOverwritesTheFirst) {
    auto first = Prefs::open(path_);
    first->setInt("TotalCash", 12500);
    ASSERT_TRUE(first->commit());
    {
        LogLines log;
        auto second = Prefs::open(path_);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("another running game"), std::string::npos) << log.lines[0];
        EXPECT_EQ(second->health(), Prefs::Health::InMemory);
        second->setInt("TotalCash", 5000);
        // Runs past a full retry interval while first is alive, so at least one attempt to take
        // the profile happens and has to fail.
        for (int i = 0; i < Prefs::kRetryEveryCommits + 1; ++i) second->commit();  // the first still holds it
        first->setInt("TotalCash", 13000);
        EXPECT_TRUE(first->commit());
    }
    first.reset();
    EXPECT_EQ(scalar(openRaw(path_).get(), "SELECT value FROM prefs WHERE key = 'TotalCash'"), "13000");
}

TEST_F(PrefsFileTest, AProfileHeldAtStartIsTakenUpOnceFreeAndItsValuesWin) {
    auto first = Prefs::open(path_);
    first->setInt("TotalCash", 12500);
    ASSERT_TRUE(first->commit());
    auto second = Prefs::open(path_);
    second->setInt("TotalCash", 5000);  // the defaults of a session started in memory
    second->setInt("sessionOnly", 3);
    first.reset();
    // The profile was released just before, so the retry that falls within these
    // kRetryEveryCommits commits succeeds.
    for (int i = 0; i < Prefs::kRetryEveryCommits; ++i) second->commit();
    EXPECT_EQ(second->health(), Prefs::Health::Saving);
    // On takeover the stored 12500 beats the 5000 set in memory, while "sessionOnly", which the
    // file lacks, is kept. Changes made after that point, such as 12600 below, are ordinary writes
    // and do reach the file.
    EXPECT_EQ(second->getInt("TotalCash"), 12500);
    EXPECT_EQ(second->getInt("sessionOnly"), 3);
    second->setInt("TotalCash", 12600);
    EXPECT_TRUE(second->flush());
    second.reset();
    auto reopened = Prefs::open(path_);
    EXPECT_EQ(reopened->getInt("TotalCash"), 12600);
    EXPECT_EQ(reopened->getInt("sessionOnly"), 3);
}

TEST_F(PrefsFileTest, TextThatIsNotUtf8IsNeverStoredNorHandedOut) {
    {
        LogLines log;
        auto prefs = Prefs::open(path_);
        // The literal is split because a hex escape takes every hex digit that follows: "\xFFa"
        // would be read as one oversized character.
        prefs->setString("PlayerSetName",
                         "Mi\xFF"
                         "a");
        EXPECT_EQ(log.lines.size(), 1u);
        // The invalid byte FF is replaced by U+FFFD, encoded as EF BF BD, and the valid text
        // around it stays.
        EXPECT_EQ(prefs->getString("PlayerSetName"),
                  "Mi\xEF\xBF\xBD"
                  "a");
    }
    // The cast keeps the bytes 41 FE 42 as they are, which puts invalid text into the file behind
    // the back of Prefs. The read below must repair it just as setString does.
    exec(openRaw(path_).get(), "INSERT INTO prefs VALUES ('edited', 'string', CAST(x'41FE42' AS TEXT))");
    EXPECT_EQ(Prefs::open(path_)->getString("edited"),
              "A\xEF\xBF\xBD"
              "B");
}

TEST_F(PrefsFileTest, RowsOfAnotherTypeAreReadWhenTheyConvertWithoutLoss) {
    Prefs::open(path_)->setInt("ok", 4);
    // The first four rows convert exactly, such as 40.0 to 40 and the text '2.5' to 2.5. 'Level'
    // would lose its fraction and 'XP' has trailing letters, so both are skipped and share a
    // single log line that names them.
    exec(openRaw(path_).get(),
         "INSERT INTO prefs (key, type, value) VALUES"
         " ('TotalCash', 'int', '12500'),"
         " ('Stars', 'int', 40.0),"
         " ('LegPower', 'float', '2.5'),"
         " ('Name', 'string', 17),"
         " ('Level', 'int', 3.5),"
         " ('XP', 'int', '12abc')");
    LogLines log;
    auto prefs = Prefs::open(path_);
    EXPECT_EQ(prefs->getInt("TotalCash"), 12500);
    EXPECT_EQ(prefs->getInt("Stars"), 40);
    EXPECT_EQ(prefs->getFloat("LegPower"), 2.5f);
    EXPECT_EQ(prefs->getString("Name"), "17");
    EXPECT_FALSE(prefs->hasKey("Level"));
    EXPECT_FALSE(prefs->hasKey("XP"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("'Level'"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("'XP'"), std::string::npos) << log.lines[0];
    prefs.reset();
    EXPECT_EQ(scalar(openRaw(path_).get(), "SELECT value FROM prefs WHERE key = 'Level'"), "3.5")
        << "a row that cannot be read is left as it is";
}

TEST_F(PrefsFileTest, UnreadableRowsAreSkippedWithOneLine) {
    Prefs::open(path_)->setInt("ok", 4);
    // The limits are those of 32-bit types: 5000000000 is above 2147483647, 1e999 is already
    // infinite as a double, and 1e300 is a finite double but beyond the largest float, about
    // 3.4e38. The integer 3 in a float row loses nothing and is kept.
    exec(openRaw(path_).get(),
         "INSERT INTO prefs (key, type, value) VALUES"
         " ('int too big', 'int', 5000000000),"
         " ('int as text', 'int', 'abc'),"
         " ('float inf', 'float', 1e999),"
         " ('float beyond 32 bits', 'float', 1e300),"
         " ('string as blob', 'string', x'00ff'),"
         " ('whole float', 'float', 3)");
    LogLines log;
    auto prefs = Prefs::open(path_);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(prefs->keys(), (std::vector<std::string>{"ok", "whole float"}));
    EXPECT_EQ(prefs->getInt("ok"), 4);
    EXPECT_EQ(prefs->getFloat("whole float"), 3.f);
}

// ---------------------------------------------------------------------------------------------
// Failing commits

// Holds the database's write lock from a second connection, as another process could.
class WriteLock {
public:
    // BEGIN EXCLUSIVE takes the write lock at once, where a plain BEGIN would wait for the first
    // write. In WAL mode others can still read, which is why the file can be inspected while the
    // lock is held.
    explicit WriteLock(const std::string& path) : db_(openRaw(path)) { exec(db_.get(), "BEGIN EXCLUSIVE"); }
    ~WriteLock() { sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr); }

private:
    engine::SqliteDb db_;
};

// Makes the write of key "poison" fail after the rest of the frame is already written, the way a
// full disk fails a transaction halfway.
class PoisonTrigger {
public:
    explicit PoisonTrigger(const std::string& path) : db_(openRaw(path)) {
        // RAISE(ABORT) undoes only the failing statement and leaves the transaction open with its
        // earlier writes. The file therefore keeps the old frame only if the commit as a whole is
        // rolled back.
        exec(db_.get(),
             "CREATE TRIGGER poison BEFORE INSERT ON prefs WHEN NEW.key = 'poison'"
             " BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
    }
    ~PoisonTrigger() { sqlite3_exec(db_.get(), "DROP TRIGGER poison", nullptr, nullptr, nullptr); }

private:
    engine::SqliteDb db_;
};

class PrefsFailingCommitTest : public PrefsFileTest, public ::testing::WithParamInterface<const char*> {
protected:
    // shared_ptr<void> remembers how to destroy the real type, so releasing the handle runs
    // ~WriteLock or ~PoisonTrigger and commits work again. Any parameter other than "locked"
    // selects the trigger.
    std::shared_ptr<void> breakCommits() const {
        if (GetParam() == std::string("locked")) return std::make_shared<WriteLock>(path_);
        return std::make_shared<PoisonTrigger>(path_);
    }
    // Reads through a new connection, which sees committed rows only and nothing that Prefs holds
    // in memory.
    std::string committed(const char* sql) const { return scalar(openRaw(path_).get(), sql); }
};

TEST_P(PrefsFailingCommitTest, ChangesStayInMemoryAndAreRetriedUntilTheyLand) {
    auto prefs = Prefs::open(path_);
    prefs->setInt("cash", 100);
    prefs->setInt("gone", 1);
    ASSERT_TRUE(prefs->commit());

    // Lives across both failure streaks, so the expected counts add up: 1 after the first, 2 after
    // the second.
    LogLines log;
    {
        auto broken = breakCommits();
        prefs->setInt("cash", 250);
        prefs->setString("bike", "racer");
        prefs->deleteKey("gone");
        prefs->setInt("poison", 1);
        for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(prefs->commit());
        EXPECT_EQ(log.lines.size(), 1u) << "one line per failure streak, not per frame";
        EXPECT_TRUE(prefs->hasPendingChanges());
        EXPECT_EQ(prefs->getInt("cash"), 250);
        EXPECT_EQ(prefs->getString("bike"), "racer");
        EXPECT_FALSE(prefs->hasKey("gone"));
        // The file still holds exactly the last committed frame.
        EXPECT_EQ(committed("SELECT group_concat(key || '=' || value) FROM prefs"), "cash=100,gone=1");
    }
    // The fault ended with the scope above. One commit now lands everything gathered over the five
    // failed frames, including the delete of "gone", and its success ends the streak so that the
    // next failure is logged again.
    EXPECT_TRUE(prefs->commit());
    EXPECT_FALSE(prefs->hasPendingChanges());
    EXPECT_EQ(committed("SELECT group_concat(key || '=' || value) FROM prefs"), "bike=racer,cash=250,poison=1");

    {
        auto broken = breakCommits();  // a second streak says so again
        prefs->deleteAll();
        prefs->setInt("cash", 5);
        prefs->setInt("poison", 2);
        EXPECT_FALSE(prefs->commit());
        EXPECT_FALSE(prefs->commit());
        EXPECT_EQ(log.lines.size(), 2u);
        // The three rows are bike, cash and poison from the last good commit. The pending wipe
        // must not have removed any of them.
        EXPECT_EQ(committed("SELECT count(*) FROM prefs"), "3");
    }
    EXPECT_TRUE(prefs->commit());
    prefs.reset();

    auto reopened = Prefs::open(path_);
    EXPECT_EQ(reopened->keys(), (std::vector<std::string>{"cash", "poison"}));
    EXPECT_EQ(reopened->getInt("cash"), 5);
    EXPECT_EQ(log.lines.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Prefs, PrefsFailingCommitTest, ::testing::Values("locked", "failing_midway"));

// ---------------------------------------------------------------------------------------------
// Crashes

// A child writes frames of keys, committing after each and reporting the frame through a pipe,
// until it is killed with SIGKILL somewhere inside a later frame.
constexpr int kKeysPerFrame = 40;

// Runs in the forked child and leaves through _exit, which skips exit handlers and does not flush
// buffers copied from the test process. The codes 3 and 4 show in the parent's failure message
// which step went wrong.
[[noreturn]] void writeFramesForever(const std::string& path, int reportFd) {
    auto prefs = Prefs::open(path);
    const std::string padding(200, 'p');
    for (int frame = 1;; ++frame) {
        for (int i = 0; i < kKeysPerFrame; ++i)
            prefs->setString("frame" + std::to_string(frame) + "/" + std::to_string(i), padding);
        // Written in the same commit as the frame's keys, so after a crash last_frame tells
        // exactly which frames must be complete.
        prefs->setInt("last_frame", frame);
        if (!prefs->commit()) _exit(3);
        // Reported only after the commit returned, so the parent never hears of a frame that was
        // not committed.
        if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(4);
    }
}

TEST_F(PrefsFileTest, KillAtAnyMomentKeepsEveryCompletedFrame) {
    std::mt19937 rng(7);
    for (int killAfter : {1, 5, 20, 60}) {
        SCOPED_TRACE("killed after frame " + std::to_string(killAfter));
        TearDown();
        SetUp();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeFramesForever(path_, fds[1]);
        }
        // The parent must drop its own write end. Otherwise read would never see the end of the
        // pipe if the child died early, and the test would hang.
        close(fds[1]);
        int reported = 0;
        for (int frame = 0; reported < killAfter && read(fds[0], &frame, sizeof frame) == sizeof frame;)
            reported = frame;
        usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(rng));  // land anywhere in a frame
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so its files and locks are released before the profile is
        // opened again.
        waitpid(child, &status, 0);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;
        ASSERT_EQ(reported, killAfter);

        EXPECT_EQ(scalar(openRaw(path_).get(), "PRAGMA integrity_check"), "ok");
        LogLines log;
        auto prefs = Prefs::open(path_);
        EXPECT_TRUE(log.lines.empty());
        const int last = prefs->getInt("last_frame");
        // The child may commit more frames between its last report and the kill. If 5 were
        // reported and last is 7, frames 1 to 7 must have all their keys and frame 8 none.
        EXPECT_GE(last, reported);
        // Every committed frame is whole, and nothing of the frame being written survives.
        for (int frame = 1; frame <= last + 1; ++frame)
            for (int i = 0; i < kKeysPerFrame; ++i)
                ASSERT_EQ(prefs->hasKey("frame" + std::to_string(frame) + "/" + std::to_string(i)), frame <= last)
                    << "frame " << frame << " key " << i;
    }
}

}  // namespace
