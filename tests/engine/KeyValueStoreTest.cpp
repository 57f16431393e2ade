/*
 * Exercises the store against real files in scratch folders, mostly through one cycle: set values
 * in memory, flush them to SQLite, open the file again and see what comes back. Two helpers make
 * damaged profiles by writing a sound one through the store and then spoiling the closed file.
 * Other cases hold the database from a second connection, kill a writing child process or plant
 * rows by hand. The shared instance, the environment and the log sink belong to the whole process,
 * so tests that change them set them back.
 */
#include "engine/platform/KeyValueStore.h"
#include "engine/base/Log.h"

#include "support/ScratchDir.h"
#include "support/StoreFixtures.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using engine::KeyValueStore;
namespace fs = std::filesystem;

namespace {

// Collects log lines for the life of the object.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        engine::setLogToStderr(false);
        // The sink keeps a pointer to this object, so it must not be copied or moved, and the
        // destructor has to take the sink away before lines is gone.
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    // Leaves no sink and stderr on, whatever was there before, so captures must not overlap: the
    // end of one would cut off the other.
    ~LogCapture() {
        engine::setLogSink({});
        engine::setLogToStderr(true);
    }
    bool contains(const std::string& text) const {
        for (const auto& line : lines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

// A profile of 400 rows cut to half its length: SQLite finds it corrupt.
void makeTruncatedProfile(const std::string& file) {
    {
        KeyValueStore store(file);
        for (int i = 0; i < 400; ++i) {
            store.setStringForKey(("k" + std::to_string(i)).c_str(), std::string(200, 'v'));
        }
        store.flush();
    }
    // Run once the store is closed: it moves whatever the write-ahead log holds into the main file
    // and empties the log, so the cut cannot be made good from there.
    makeDatabase(file, "PRAGMA wal_checkpoint(TRUNCATE);");
    fs::resize_file(file, fs::file_size(file) / 2);
}

// A sound profile whose table pages (all but the first) are overwritten with noise.
void makeScribbledProfile(const std::string& file) {
    {
        KeyValueStore store(file);
        for (int i = 0; i < 100; ++i) {
            store.setStringForKey(("k" + std::to_string(i)).c_str(), std::string(100, 'v'));
        }
        store.flush();
    }
    const auto size = fs::file_size(file);
    // Both in and out are needed, as out alone would empty the file on opening.
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    // The first 4096 bytes stay, header included, so the file still looks like a database and the
    // damage shows only when more is read.
    out.seekp(4096);
    for (auto i = 4096u; i < size; ++i) {
        out.put(static_cast<char>(i * 7 + 3));
    }
}

} // namespace

TEST(KeyValueStore, EveryTypeSurvivesAReopenAndUnflushedSetsDoNot) {
    ScratchDir dir("kvs-roundtrip");
    const std::string file = dir.file("profile.db");
    // Quotes, a closing bracket, a statement, a comment mark, a line break and a three-byte UTF-8
    // character: it comes back whole only if the value is never pasted into SQL unescaped.
    const std::string tricky = "it's \"quoted\"'); DROP TABLE kv; --\n\xe4\xb8\xad";
    {
        KeyValueStore store(file);
        store.setBoolForKey("rate", true);
        store.setBoolForKey("music", false);
        store.setIntegerForKey("golds", INT_MAX);
        store.setIntegerForKey("low", INT_MIN);
        // 34.9 has no exact binary form, so the equality after the reopen holds only if no needed
        // digits are lost in the file.
        store.setFloatForKey("pos", 34.9f);
        store.setStringForKey("sword", tricky);
        store.setStringForKey("empty", "");
        // Buffered sets read back before any flush.
        EXPECT_EQ(store.getIntegerForKey("golds"), INT_MAX);
        store.flush();
        EXPECT_TRUE(store.lastFlushSucceeded());
        // Destroying a store does not flush it: after the reopen golds is INT_MAX again and lost
        // was never there.
        store.setIntegerForKey("golds", 7); // never flushed
        store.setIntegerForKey("lost", 1);
    }
    KeyValueStore store(file);
    EXPECT_TRUE(store.getBoolForKey("rate"));
    EXPECT_FALSE(store.getBoolForKey("music", true));
    EXPECT_EQ(store.getIntegerForKey("golds"), INT_MAX);
    EXPECT_EQ(store.getIntegerForKey("low"), INT_MIN);
    EXPECT_EQ(store.getFloatForKey("pos"), 34.9f);
    EXPECT_EQ(store.getStringForKey("sword"), tricky);
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_EQ(store.getStringForKey("empty", "x"), "");
    EXPECT_FALSE(store.hasKey("lost"));
}

TEST(KeyValueStore, AFailedFlushKeepsItsValuesForTheNextOne) {
    ScratchDir dir("kvs-busy");
    const std::string file = dir.file("profile.db");
    KeyValueStore store(file);
    store.setBusyTimeout(10);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Takes the write lock at once without changing anything, so the store can still read but
    // cannot commit until the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setIntegerForKey("golds", 450);
    {
        LogCapture log;
        store.flush();
        EXPECT_FALSE(store.lastFlushSucceeded());
        EXPECT_FALSE(log.lines.empty());
    }
    EXPECT_EQ(store.getIntegerForKey("golds"), 450);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Nothing is set in between, so the value saved here is the one the failed flush kept.
    store.flush();
    EXPECT_TRUE(store.lastFlushSucceeded());
    // A second store has none of the first one's buffer and must find 450 in the file.
    EXPECT_EQ(KeyValueStore(file).getIntegerForKey("golds"), 450);
}

TEST(KeyValueStore, MissingKeysAndOtherTypesReadAsTheDefault) {
    ScratchDir dir("kvs-defaults");
    KeyValueStore store(dir.file("profile.db"));
    EXPECT_FALSE(store.hasKey("golds"));
    EXPECT_EQ(store.getIntegerForKey("golds", 200), 200);
    EXPECT_TRUE(store.getBoolForKey("sound", true));
    EXPECT_EQ(store.getFloatForKey("tp0", 1.5f), 1.5f);
    EXPECT_EQ(store.getStringForKey("sword", "none"), "none");

    store.setIntegerForKey("golds", 5);
    LogCapture log;
    EXPECT_EQ(store.getStringForKey("golds", "d"), "d");
    // A 5 is not turned into true: a value of another type counts as missing.
    EXPECT_FALSE(store.getBoolForKey("golds"));
    EXPECT_EQ(store.getFloatForKey("golds", 2.f), 2.f);
    EXPECT_TRUE(log.contains("\"golds\" holds a value of type integer, read as string"))
        << log.lines.size();
    // A set with another type replaces the value and its type.
    store.setStringForKey("golds", "many");
    EXPECT_EQ(store.getStringForKey("golds"), "many");
    EXPECT_EQ(store.getIntegerForKey("golds", -1), -1);
}

TEST(KeyValueStore, ADamagedDatabaseIsMovedAsideAndAFreshStoreUsed) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
    } cases[] = {
        {"a truncated database", makeTruncatedProfile},
        {"a database with scribbled pages", makeScribbledProfile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir("kvs-damaged");
        const std::string file = dir.file("profile.db");
        c.damage(file);
        const auto damagedSize = fs::file_size(file);
        LogCapture log;
        {
            KeyValueStore store(file);
            EXPECT_TRUE(log.contains("moved the damaged"))
                << (log.lines.empty() ? "" : log.lines[0]);
            EXPECT_EQ(store.state(), KeyValueStore::State::Ready);
            ASSERT_TRUE(fs::exists(file + ".broken-1"));
            EXPECT_EQ(fs::file_size(file + ".broken-1"), damagedSize);
            // Neither helper writes golds, so 200 is the default; the save of 300 after it shows
            // that the new file takes writes.
            EXPECT_EQ(store.getIntegerForKey("golds", 200), 200);
            store.setIntegerForKey("golds", 300);
            store.flush();
            EXPECT_TRUE(store.lastFlushSucceeded());
        }
        EXPECT_EQ(KeyValueStore(file).getIntegerForKey("golds"), 300);
    }
}

TEST(KeyValueStore, ASecondDamagedFileDoesNotOverwriteTheFirstCopy) {
    ScratchDir dir("kvs-damaged-twice");
    const std::string file = dir.file("profile.db");
    makeTruncatedProfile(file);
    const auto first = fs::file_size(file);
    { KeyValueStore store(file); }
    // The first store left a fresh profile here; if it stayed, the next helper would add to that
    // one.
    fs::remove(file);
    makeScribbledProfile(file);
    const auto second = fs::file_size(file);
    { KeyValueStore store(file); }
    EXPECT_EQ(fs::file_size(file + ".broken-1"), first);
    EXPECT_EQ(fs::file_size(file + ".broken-2"), second);
}

TEST(KeyValueStore, DefaultPathFollowsXdgAndFoldersAreCreated) {
    ScratchDir dir("kvs-xdg");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, since setenv may change the text that getenv points to. Afterwards oldXdg
    // serves only to tell whether the variable was set.
    std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";

    setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
    EXPECT_EQ(KeyValueStore::defaultPath(), dir.file("data") + "/gloamdeck/profile.db");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", dir.file("home").c_str(), 1);
    EXPECT_EQ(KeyValueStore::defaultPath(),
              dir.file("home") + "/.local/share/gloamdeck/profile.db");

    KeyValueStore::resetForTests("");
    KeyValueStore::getInstance()->setIntegerForKey("golds", 9);
    KeyValueStore::getInstance()->flush();
    EXPECT_TRUE(fs::exists(dir.file("home") + "/.local/share/gloamdeck/profile.db"));
    KeyValueStore::resetForTests("");

    // Neither: the current folder, and the log says where.
    unsetenv("HOME");
    const fs::path oldCwd = fs::current_path();
    fs::current_path(dir.path());
    {
        LogCapture log;
        EXPECT_EQ(KeyValueStore::defaultPath(), dir.file("gloamdeck/profile.db"));
        EXPECT_TRUE(log.contains("neither XDG_DATA_HOME nor HOME is set; the profile goes under "
                                 "the current folder, in \"" +
                                 dir.file("gloamdeck/profile.db") + "\""))
            << (log.lines.empty() ? "" : log.lines[0]);
    }
    fs::current_path(oldCwd);

    setenv("HOME", oldHome.c_str(), 1);
    if (oldXdg) {
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    }
}

TEST(KeyValueStore, SetPathFlushesTheOpenStoreAndSwitchesFiles) {
    ScratchDir dir("kvs-setpath");
    KeyValueStore::resetForTests(dir.file("a.db"));
    KeyValueStore::getInstance()->setIntegerForKey("golds", 1);
    // No flush was called for golds, so the 1 read from a.db below can only come from this switch.
    KeyValueStore::setPath(dir.file("b.db"));
    EXPECT_EQ(KeyValueStore::getInstance()->path(), dir.file("b.db"));
    EXPECT_FALSE(KeyValueStore::getInstance()->hasKey("golds"));
    EXPECT_EQ(KeyValueStore(dir.file("a.db")).getIntegerForKey("golds"), 1);
    KeyValueStore::resetForTests("");
}

// A writer killed at random moments never leaves a damaged file or loses a value it flushed.
TEST(KeyValueStore, SurvivesAWriterKilledMidWrite) {
    ScratchDir dir("kvs-sigkill");
    const std::string file = dir.file("profile.db");
    std::mt19937 random(std::random_device{}());
    int lastReported = -1;
    for (int round = 0; round < 8; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            engine::setLogToStderr(false);
            // Opened in the child, after the fork, because a SQLite connection must not be carried
            // across one.
            KeyValueStore store(file);
            for (int n = store.getIntegerForKey("counter", 0) + 1;; ++n) {
                // Four keys follow from one n and go out in one flush, so a flush written by
                // halves would show as a mismatch. For 705 the text is five letters and then 705.
                store.setIntegerForKey("counter", n);
                store.setIntegerForKey("copy", n);
                store.setStringForKey("text", std::string(n % 700, 'a') + std::to_string(n));
                store.setFloatForKey("half", n / 2.0f);
                store.flush();
                if (!store.lastFlushSucceeded()) {
                    _exit(3);
                }
                // Sent only after the flush succeeded, so each number the parent reads stands for
                // a finished commit.
                if (write(fds[1], &n, sizeof n) != sizeof n) {
                    _exit(4);
                }
            }
        }
        // With its own write end open the parent would never see the end of the pipe in the loop
        // that drains it.
        close(fds[1]);
        // Let the writer commit at least once, then kill it at a random moment.
        int n = 0;
        ASSERT_EQ(read(fds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
        lastReported = n;
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the writer is really gone, so that its hold on the profile has ended before
        // the store is opened below.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        // Reads the reports still in the pipe; read returns 0 once they are used up, as the killed
        // child held the last write end.
        while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
            lastReported = n;
        }
        close(fds[0]);

        LogCapture log;
        KeyValueStore store(file);
        EXPECT_FALSE(fs::exists(file + ".broken-1")) << "round " << round;
        // If 41 was reported and the kill came between the next flush and its report, the file
        // holds 42.
        int counter = store.getIntegerForKey("counter", -1);
        // The write after the last report may have committed before the kill.
        EXPECT_TRUE(counter == lastReported || counter == lastReported + 1)
            << "round " << round << ": stored " << counter << ", reported " << lastReported;
        EXPECT_EQ(store.getIntegerForKey("copy", -1), counter);
        EXPECT_EQ(store.getStringForKey("text"),
                  std::string(counter % 700, 'a') + std::to_string(counter));
        EXPECT_EQ(store.getFloatForKey("half"), counter / 2.0f);
        // A kill is recovered from without a word in the log. The index is evaluated only if the
        // check fails, so never on an empty list.
        EXPECT_TRUE(log.lines.empty()) << log.lines[0];
    }
    // Eight rounds with a single save each would end at 8, so a higher number shows that some
    // writer got further before its kill.
    EXPECT_GT(lastReported, 8);
}

// Numbers written by hand or by another version: blanks and a whole-valued decimal are read;
// what still cannot be read gives the default, with a log line and a copy of the profile kept
// before the first write that could replace it.
TEST(KeyValueStore, NumbersAreReadLenientlyAndAnUnreadableOneIsKeptInACopy) {
    // The middle number is the type: 1 is an integer, so a 20 stored under 2 or 3 is not read as
    // one. 99999999999 is beyond INT_MAX and 20.5 is not whole.
    struct Case {
        const char* row; // (key, type, value) as SQL
        int expected;    // read with default -1
        bool readable;
    } cases[] = {
        {"('unlock', 1, ' 20 ')", 20, true},         {"('unlock', 1, '20.0')", 20, true},
        {"('unlock', 1, '\t+20\n')", 20, true},      {"('unlock', 1, '2e1')", 20, true},
        {"('unlock', 1, 20.0)", 20, true},           {"('unlock', 1, '-7')", -7, true},
        {"('unlock', 1, '99999999999')", -1, false}, {"('unlock', 1, '20.5')", -1, false},
        {"('unlock', 1, 'twenty')", -1, false},      {"('unlock', 1, '')", -1, false},
        {"('unlock', 3, '20')", -1, false},          {"('unlock', 2, '20')", -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ScratchDir dir("kvs-lenient");
        const std::string file = dir.file("profile.db");
        makeProfile(file, std::string(c.row) + ", ('golds', 1, '450')");
        const std::string stored = storedText(file, "unlock");
        {
            LogCapture log;
            KeyValueStore store(file);
            EXPECT_EQ(store.getIntegerForKey("unlock", -1), c.expected);
            EXPECT_EQ(log.contains("\"unlock\""), !c.readable);
            // Another key is changed, not the unreadable one, and still a copy is expected,
            // because the write alters the profile.
            store.setIntegerForKey("golds", 451);
            store.flush();
            EXPECT_TRUE(store.lastFlushSucceeded());
        }
        EXPECT_EQ(fs::exists(file + ".before-1"), !c.readable);
        if (!c.readable) {
            // The copy is the profile as it was: the unreadable text and the old gold.
            EXPECT_EQ(storedText(file + ".before-1", "unlock"), stored);
            EXPECT_EQ(storedText(file + ".before-1", "golds"), "450");
        }
        EXPECT_EQ(storedText(file, "golds"), "451");
    }
}

TEST(KeyValueStore, AtMostAFewCopiesAreKeptOfAProfileWithAnUnreadableValue) {
    ScratchDir dir("kvs-copies");
    const std::string file = dir.file("profile.db");
    makeProfile(file, "('tp3', 2, 'far')");
    // Run 0 copies the profile before golds exists, run 1 copies it with 0 and run 2 with 1, which
    // is what the third copy shows. The two runs beyond the limit save without a copy.
    for (int run = 0; run < KeyValueStore::kMaxBeforeCopies + 2; ++run) {
        KeyValueStore store(file);
        EXPECT_EQ(store.getFloatForKey("tp3", 1.f), 1.f);
        store.setIntegerForKey("golds", run);
        store.flush();
        EXPECT_TRUE(store.lastFlushSucceeded());
        // A run that writes nothing copies nothing.
        KeyValueStore(file).getFloatForKey("tp3");
    }
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        // rfind from position 0 tests the start of the name, and the true or false is added as 1
        // or 0.
        copies += entry.path().filename().string().rfind("profile.db.before-", 0) == 0;
    }
    EXPECT_EQ(copies, KeyValueStore::kMaxBeforeCopies);
    EXPECT_EQ(storedText(file + ".before-1", "golds"), "(none)");
    EXPECT_EQ(storedText(file + ".before-3", "golds"), "1");
}
