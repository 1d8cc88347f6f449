// The profile store against SQLite's own error paths. A test VFS stands between SQLite and the
// disk and fails one kind of call on demand (no file descriptors left, a full disk, an I/O
// error, a read-only file, no memory), the way the real conditions do. Whatever fails, the file
// is never moved aside and what it holds is never older than the last commit that succeeded.
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

// The values also index the name table in faultName, so both lists must keep the same order.
enum class Fault { None, OpenCantOpen, OpenNoMem, OpenReadOnly, ReadIoErr, WriteFull, WriteIoErr, ShmIoErr };

// The VFS in between: every file it opens forwards to the real one, but the chosen call fails.
class FaultVfs {
public:
    FaultVfs() {
        // The real default has to be looked up before this one is registered in its place. Copying
        // its table means every VFS call other than xOpen goes straight to the real functions.
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "fault";
        // SQLite allocates szOsFile bytes for each open file, so the size must cover this wrapper
        // and the real VFS's own file object behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FaultVfs::open;
        sqlite3_vfs_register(&vfs_, 1);  // the default from now on
    }
    ~FaultVfs() {
        // SQLite holds a pointer to vfs_, so it must be unregistered before the object dies, and
        // connections opened through it must be closed by then.
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // The registered address and pAppData both point into this object, so a copy would still refer
    // to the first one.
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // Looked up on every call through the file's owner, so a change also affects files that are
    // already open.
    Fault fault = Fault::None;

private:
    // base must stay the first member: SQLite sees only a sqlite3_file pointer, and me() casts it
    // back to File.
    struct File {
        sqlite3_file base;
        FaultVfs* owner;
        sqlite3_file* real;  // right behind this struct, szOsFile of the real VFS
    };
    static File& me(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
    static sqlite3_file* real(sqlite3_file* f) { return me(f).real; }
    static Fault faultOf(sqlite3_file* f) { return me(f).owner->fault; }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FaultVfs*>(vfs->pAppData);
        File& f = me(file);
        f.owner = self;
        f.real = reinterpret_cast<sqlite3_file*>(&f + 1);
        // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the
        // real open has succeeded.
        f.base.pMethods = nullptr;
        // SQLite passes a null name for temporary files, and those are let through. Every named
        // file is affected, journals included.
        if (name && self->fault == Fault::OpenCantOpen) return SQLITE_CANTOPEN;
        if (name && self->fault == Fault::OpenNoMem) return SQLITE_NOMEM;
        // The open itself succeeds, but without write access. The create flag has to go too, since
        // it is only valid together with read-write.
        if (name && self->fault == Fault::OpenReadOnly && (flags & SQLITE_OPEN_READWRITE))
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        const int rc = self->real_->xOpen(self->real_, name, f.real, flags, outFlags);
        if (rc == SQLITE_OK && f.real->pMethods) f.base.pMethods = &methods();
        return rc;
    }

    static const sqlite3_io_methods& methods() {
        // Built once and shared by all files. The lambdas capture nothing, which lets them convert
        // to the plain function pointers SQLite expects, so per-file state has to come from the
        // file argument.
        static const sqlite3_io_methods m = [] {
            sqlite3_io_methods io{};
            // Version 3 tells SQLite that the shared-memory and fetch methods are present. They
            // forward without a check, so the real VFS must provide them as well.
            io.iVersion = 3;
            io.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
            io.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
                if (faultOf(f) == Fault::ReadIoErr) return SQLITE_IOERR_READ;
                return real(f)->pMethods->xRead(real(f), p, n, at);
            };
            io.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
                // Both write faults return before the real call, so none of the refused bytes
                // reach the disk.
                if (faultOf(f) == Fault::WriteFull) return SQLITE_FULL;
                if (faultOf(f) == Fault::WriteIoErr) return SQLITE_IOERR_WRITE;
                return real(f)->pMethods->xWrite(real(f), p, n, at);
            };
            io.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); };
            io.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
            io.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); };
            io.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
            io.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
            io.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return real(f)->pMethods->xCheckReservedLock(real(f), out);
            };
            io.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return real(f)->pMethods->xFileControl(real(f), op, arg);
            };
            io.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
            io.xDeviceCharacteristics = [](sqlite3_file* f) {
                return real(f)->pMethods->xDeviceCharacteristics(real(f));
            };
            io.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                // SQLite maps shared memory for the index of a write-ahead log, so this fault
                // strikes there while ordinary reads and writes keep working.
                if (faultOf(f) == Fault::ShmIoErr) return SQLITE_IOERR_SHMMAP;
                return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
            };
            io.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
            };
            io.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
            io.xShmUnmap = [](sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); };
            io.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
                return real(f)->pMethods->xFetch(real(f), at, n, out);
            };
            io.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
                return real(f)->pMethods->xUnfetch(real(f), at, p);
            };
            return io;
        }();
        return m;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
};

class PrefsFaultTest : public ::testing::TestWithParam<Fault> {
protected:
    void SetUp() override {
        std::string tmpl = fs::temp_directory_path() / "prefs-fault-XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and tmpl
        // holds the real directory name afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        path_ = dir_ + "/profile.db";
        // The profile is written before any FaultVfs exists. No commit is called, so the test
        // relies on both values being on disk once prefs is destroyed at the end of SetUp.
        auto prefs = Prefs::open(path_);
        prefs->setInt("TotalCash", 12500);
        prefs->setString("PlayerName", "Ada");
    }
    void TearDown() override { fs::remove_all(dir_); }

    bool anythingMovedAside() const {
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) return true;
        return false;
    }

    std::string dir_;
    std::string path_;
};

TEST_P(PrefsFaultTest, APassingFailureNeverMovesTheFileAsideNorLosesACommit) {
    engine::LogCapture quiet{[](const std::string&) {}};
    {
        // Declared before prefs so that it is destroyed after it, when the database has already
        // been closed.
        FaultVfs vfs;
        vfs.fault = GetParam();
        auto prefs = Prefs::open(path_);
        EXPECT_FALSE(anythingMovedAside());
        // 12500 means the file could be read despite the fault; 5000 is the fallback passed here
        // and means the session started without it. The later expectations depend on which one it
        // was.
        const int seen = prefs->getInt("TotalCash", 5000);
        EXPECT_TRUE(seen == 12500 || seen == 5000) << "either the file's value or a default, never garbage";
        EXPECT_NE(prefs->health(), Prefs::Health::Reset);
        prefs->setInt("TotalCash", 13000);
        const bool saved = prefs->commit();
        // A successful commit alone isn't enough: flush may report true only if the store is also
        // in the Saving state.
        EXPECT_EQ(saved && prefs->health() == Prefs::Health::Saving, prefs->flush())
            << "flush says whether the session's progress is on disk";
        // The fault is lifted while the store stays open, so it has to recover by itself, without
        // being reopened.
        vfs.fault = Fault::None;
        // The file comes back or the commit goes through within the retry period.
        for (int i = 0; i < Prefs::kRetryEveryCommits; ++i) prefs->commit();
        EXPECT_EQ(prefs->health(), Prefs::Health::Saving);
        // If the file was readable, the 13000 set during the fault is kept. If the session began
        // on defaults, that value was built on 5000 and gives way to the file's 12500.
        EXPECT_EQ(prefs->getInt("TotalCash"), seen == 12500 ? 13000 : 12500)
            << "a session that ran in memory takes the file's profile back";
        prefs->setInt("afterwards", 1);
        EXPECT_TRUE(prefs->flush());
    }
    EXPECT_FALSE(anythingMovedAside());
    auto reopened = Prefs::open(path_);
    // The scope above has ended, so this open uses the real VFS. Either 12500 or 13000 may be
    // stored, depending on the fault, but never less than the first saved amount.
    EXPECT_GE(reopened->getInt("TotalCash"), 12500);
    EXPECT_EQ(reopened->getString("PlayerName"), "Ada");
    EXPECT_EQ(reopened->getInt("afterwards"), 1);
}

std::string faultName(const ::testing::TestParamInfo<Fault>& info) {
    static const char* const names[] = {"None",      "OpenCantOpen", "OpenNoMem",  "OpenReadOnly",
                                        "ReadIoErr", "WriteFull",    "WriteIoErr", "ShmIoErr"};
    // The enum value is the index, so a new fault needs its name at the same position. GoogleTest
    // accepts only letters, digits and underscores in these names.
    return names[static_cast<int>(info.param)];
}

// Fault::None is left out because it injects nothing; the test itself switches to it for the
// recovery half.
INSTANTIATE_TEST_SUITE_P(Prefs, PrefsFaultTest,
                         ::testing::Values(Fault::OpenCantOpen, Fault::OpenNoMem, Fault::OpenReadOnly, Fault::ReadIoErr,
                                           Fault::WriteFull, Fault::WriteIoErr, Fault::ShmIoErr),
                         faultName);

}  // namespace
