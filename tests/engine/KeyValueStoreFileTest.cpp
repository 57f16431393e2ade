// What the store does with whatever lies at the profile's path.
#include "engine/platform/KeyValueStore.h"

#include "support/LogCapture.h"
#include "support/ScratchDir.h"
#include "support/StoreFixtures.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <sys/stat.h>

using engine::KeyValueStore;
namespace fs = std::filesystem;

namespace {

bool anyLineHas(const LogCapture& log, const std::string& part) {
    for (const auto& line : log.lines()) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

// A folder, a device, a file of another kind or another program's database is refused, named,
// and left exactly as it was: nothing renamed, nothing made beside it, nothing written.
TEST(KeyValueStoreFile, OnlyADamagedProfileIsEverMovedAnythingElseIsRefusedUntouched) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& dir)> make; // makes dir/profile.db
    } cases[] = {
        {"a folder holding a file",
         [](const fs::path& d) {
             fs::create_directory(d / "profile.db");
             std::ofstream(d / "profile.db" / "thesis.txt") << "mine";
         }},
        {"a file that is not a database",
         [](const fs::path& d) {
             std::ofstream(d / "profile.db") << "%PDF-1.4\n" << std::string(900, 'x');
         }},
        {"a file shorter than a database header",
         [](const fs::path& d) { std::ofstream(d / "profile.db") << "mine"; }},
        {"a database of another program",
         [](const fs::path& d) {
             // This one opens as a sound SQLite database, so the store has to look at the tables
             // before it takes the file for a profile.
             makeDatabase((d / "profile.db").string(),
                          "CREATE TABLE places (id, url); INSERT INTO places VALUES (1, 'x');");
         }},
        {"a table kv of another shape",
         [](const fs::path& d) {
             // The table name alone proves nothing: the columns differ from those of a profile.
             makeDatabase((d / "profile.db").string(), "CREATE TABLE kv (a, b);");
         }},
        {"a link to a device",
         [](const fs::path& d) { fs::create_symlink("/dev/null", d / "profile.db"); }},
        {"a link to a folder",
         [](const fs::path& d) {
             fs::create_directory(d / "folder");
             fs::create_symlink(d / "folder", d / "profile.db");
         }},
        {"a link to a file that is not a database",
         [](const fs::path& d) {
             std::ofstream(d / "report.pdf") << "%PDF-1.4\n";
             fs::create_symlink(d / "report.pdf", d / "profile.db");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir("kvs-refused");
        c.make(dir.path());
        const std::string file = dir.file("profile.db");
        // Taken before the store opens, so a lock file, a moved copy or a rename would show up as
        // a difference afterwards.
        const std::string before = listing(dir.path());
        // The test follows links, so the linked report is compared by content too. Folders and the
        // device leave this empty, which skips the comparison below.
        const std::string bytes = fs::is_regular_file(file) ? fileBytes(file) : "";
        {
            LogCapture log;
            KeyValueStore store(file);
            EXPECT_EQ(store.state(), KeyValueStore::State::Refused);
            EXPECT_NE(store.refusal().find("\"" + file + "\""), std::string::npos)
                << store.refusal();
            EXPECT_FALSE(anyLineHas(log, "damaged"));
            // A refused store still accepts the call, but the flush must report failure and leave
            // the disk alone.
            store.setIntegerForKey("golds", 5);
            store.flush();
            EXPECT_FALSE(store.lastFlushSucceeded());
        }
        EXPECT_EQ(listing(dir.path()), before);
        if (!bytes.empty()) {
            EXPECT_EQ(fileBytes(file), bytes);
        }
        // is_directory follows links, so the second half leaves out the link to a folder, whose
        // target is empty. The listing puts a blank after each name.
        if (fs::is_directory(file) && !fs::is_symlink(file)) {
            EXPECT_EQ(listing(file), "thesis.txt ");
        }
    }
}

// The device itself, as a path: as root a rename would succeed, so it must never be tried.
TEST(KeyValueStoreFile, ADeviceAtThePathIsRefusedAndNothingIsMadeBesideIt) {
    KeyValueStore store("/dev/null");
    EXPECT_EQ(store.state(), KeyValueStore::State::Refused);
    EXPECT_NE(store.refusal().find("a device"), std::string::npos) << store.refusal();
    // Looks at the path again after the store had it: a plain file put there in its place would
    // not be a character device.
    struct stat info {};
    ASSERT_EQ(stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    for (const char* beside : {"/dev/null.lock", "/dev/null.broken-1", "/dev/null.creating"}) {
        EXPECT_FALSE(fs::exists(beside)) << beside;
    }
}

TEST(KeyValueStoreFile, ALinkToAProfileIsFollowedAndItsCompanionsSitBesideTheFile) {
    ScratchDir dir("kvs-link");
    fs::create_directory(dir.path() / "real");
    const std::string real = dir.file("real/profile.db");
    makeProfile(real, "('golds', 1, '7')");
    fs::create_symlink(real, dir.path() / "link.db");
    {
        KeyValueStore store(dir.file("link.db"));
        EXPECT_EQ(store.state(), KeyValueStore::State::Ready);
        EXPECT_EQ(store.file(), real);
        EXPECT_EQ(store.getIntegerForKey("golds"), 7);
        store.setIntegerForKey("golds", 8);
        store.flush();
        EXPECT_TRUE(store.lastFlushSucceeded());
        EXPECT_TRUE(fs::exists(real + ".lock"));
    }
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.db"));
    EXPECT_EQ(storedText(real, "golds"), "8");
    // A lock or log made beside the link instead of beside its target would appear in this outer
    // folder.
    EXPECT_EQ(listing(dir.path()), "link.db real ");
}

// An empty file is an empty database to SQLite: it becomes the profile.
TEST(KeyValueStoreFile, AnEmptyFileBecomesAFreshProfile) {
    ScratchDir dir("kvs-empty");
    const std::string file = dir.file("profile.db");
    // The braces matter: with parentheses the line would declare a variable called file instead of
    // making an empty file.
    std::ofstream{file};
    {
        KeyValueStore store(file);
        EXPECT_EQ(store.state(), KeyValueStore::State::Ready);
        store.setIntegerForKey("golds", 9);
        store.flush();
        EXPECT_TRUE(store.lastFlushSucceeded());
    }
    EXPECT_EQ(storedText(file, "golds"), "9");
}

namespace {

// SQLite's default file system with every sync counted: a fresh profile must not cost the
// journalled syncs of a database made in place, and no later save may go without its sync.
struct SyncCounter {
    // SQLite passes a sqlite3_file pointer that is cast to File, so base has to stay the first
    // member. The object behind real belongs to this one until it is closed.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    // Counts the syncs of all files opened through this file system, database and log alike, so a
    // test sets it to zero before the step it measures.
    static inline int syncs = 0;
    static inline sqlite3_vfs* real = nullptr;
    // SQLite keeps pointers to this and to methods, so both are static and outlive the
    // connections.
    static inline sqlite3_vfs vfs{};
    static inline sqlite3_io_methods methods{};

    static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    // SQLite supplies the memory for f, but the default file system needs an object of its own. It
    // is allocated here and freed by xClose, or at once if the open leaves no methods.
    static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        File* file = reinterpret_cast<File*>(f);
        file->real = static_cast<sqlite3_file*>(sqlite3_malloc(real->szOsFile));
        std::memset(file->real, 0, static_cast<size_t>(real->szOsFile));
        const int rc = real->xOpen(real, name, file->real, flags, outFlags);
        // SQLite calls xClose whenever pMethods is set, even after a failed open. Null, which the
        // zeroing above ensures unless the real open sets it, means no xClose will come, so the
        // inner object is freed here.
        if (file->real->pMethods == nullptr) {
            sqlite3_free(file->real);
            file->base.pMethods = nullptr;
            return rc;
        }
        file->base.pMethods = &methods;
        return rc;
    }

    // Copies the default file system and swaps in an open whose files count syncs and pass the
    // calls on. Work on names rather than open files, such as deleting, stays with the copied
    // functions.
    static void install() {
        // Has to come before the registration below: looked up later, it would find this wrapper,
        // and open would call itself without end.
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.zName = "sync-counter";
        vfs.szOsFile = sizeof(File);
        vfs.xOpen = open;
        // Version 3 tells SQLite that the shared-memory calls, which write-ahead logging uses, and
        // the fetch calls are filled in.
        methods.iVersion = 3;
        // The real file is closed first and its memory freed after, since the close still uses it.
        methods.xClose = [](sqlite3_file* f) {
            const int rc = inner(f)->pMethods->xClose(inner(f));
            sqlite3_free(inner(f));
            return rc;
        };
        methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return inner(f)->pMethods->xRead(inner(f), b, n, o);
        };
        methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return inner(f)->pMethods->xWrite(inner(f), b, n, o);
        };
        methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) {
            return inner(f)->pMethods->xTruncate(inner(f), s);
        };
        // The real sync still runs and its result is returned, so counting changes nothing about
        // what reaches the disk.
        methods.xSync = [](sqlite3_file* f, int flags) {
            ++syncs;
            return inner(f)->pMethods->xSync(inner(f), flags);
        };
        methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) {
            return inner(f)->pMethods->xFileSize(inner(f), s);
        };
        methods.xLock = [](sqlite3_file* f, int l) {
            return inner(f)->pMethods->xLock(inner(f), l);
        };
        methods.xUnlock = [](sqlite3_file* f, int l) {
            return inner(f)->pMethods->xUnlock(inner(f), l);
        };
        methods.xCheckReservedLock = [](sqlite3_file* f, int* r) {
            return inner(f)->pMethods->xCheckReservedLock(inner(f), r);
        };
        methods.xFileControl = [](sqlite3_file* f, int op, void* a) {
            return inner(f)->pMethods->xFileControl(inner(f), op, a);
        };
        methods.xSectorSize = [](sqlite3_file* f) {
            return inner(f)->pMethods->xSectorSize(inner(f));
        };
        methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
        };
        methods.xShmMap = [](sqlite3_file* f, int r, int s, int e, void volatile** p) {
            return inner(f)->pMethods->xShmMap(inner(f), r, s, e, p);
        };
        methods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
            return inner(f)->pMethods->xShmLock(inner(f), o, n, fl);
        };
        methods.xShmBarrier = [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); };
        methods.xShmUnmap = [](sqlite3_file* f, int d) {
            return inner(f)->pMethods->xShmUnmap(inner(f), d);
        };
        methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return inner(f)->pMethods->xFetch(inner(f), o, n, p);
        };
        methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return inner(f)->pMethods->xUnfetch(inner(f), o, p);
        };
        // The 1 makes it the default, so connections opened without naming a file system go
        // through it.
        sqlite3_vfs_register(&vfs, 1);
    }
    // To be called once the connections made through the wrapper are closed. The real file system
    // is registered again as the default, since SQLite would otherwise choose any one that is
    // left.
    static void uninstall() {
        sqlite3_vfs_unregister(&vfs);
        sqlite3_vfs_register(real, 1);
    }
};

} // namespace

TEST(KeyValueStoreFile, AFreshProfileIsMadeInOneStepAndEveryLaterSaveIsSynced) {
    ScratchDir dir("kvs-fresh");
    const std::string file = dir.file("profile.db");
    SyncCounter::install();
    {
        SyncCounter::syncs = 0;
        KeyValueStore store(file);
        EXPECT_EQ(store.state(), KeyValueStore::State::Ready);
        // Built unsynced under another name, synced once by the store itself and linked in.
        EXPECT_EQ(SyncCounter::syncs, 0);
        // Listed while the store is open: the write-ahead log and its shared memory are in use,
        // and no building name is left.
        EXPECT_EQ(listing(dir.path()), "profile.db profile.db-shm profile.db-wal profile.db.lock ");
        const std::string header = fileBytes(file).substr(0, 20);
        // The 16 bytes are the 15 characters of the text and the zero that ends it.
        EXPECT_EQ(header.substr(0, 16), std::string("SQLite format 3", 16));
        // Byte 18 of a SQLite header is the write version: 1 for a rollback journal, 2 for
        // write-ahead logging.
        EXPECT_EQ(header[18], 2) << "not in write-ahead-log mode";
        for (int save = 0; save < 3; ++save) {
            // Reset for each save, so that a sync in an earlier one cannot stand in for a missing
            // one.
            SyncCounter::syncs = 0;
            store.setIntegerForKey("golds", save);
            store.flush();
            EXPECT_TRUE(store.lastFlushSucceeded());
            EXPECT_GE(SyncCounter::syncs, 1) << "save " << save << " was not synced";
        }
    }
    SyncCounter::uninstall();
    EXPECT_EQ(storedText(file, "golds"), "2");
}

// A game killed while making its profile leaves the building name behind, perhaps already
// linked into place; the next start clears it and keeps the profile.
TEST(KeyValueStoreFile, WhatAKilledFirstStartLeftIsClearedAndTheProfileKept) {
    ScratchDir dir("kvs-leftover");
    const std::string file = dir.file("profile.db");
    makeProfile(file, "('golds', 1, '7')");
    // A hard link is the same file under a second name, so the store may remove the name but not
    // empty the file, which would empty the profile.
    fs::create_hard_link(file, file + ".creating");
    std::ofstream(file + ".creating-journal") << "half";
    {
        KeyValueStore store(file);
        EXPECT_EQ(store.state(), KeyValueStore::State::Ready);
        EXPECT_EQ(store.getIntegerForKey("golds"), 7);
    }
    // The lock file stays after closing, while both building names and SQLite's own companions are
    // gone.
    EXPECT_EQ(listing(dir.path()), "profile.db profile.db.lock ");
}
