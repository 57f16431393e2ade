#include "engine/platform/KeyValueStore.h"
#include "engine/base/Log.h"

#include "ScratchDir.h"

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
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() {
        engine::setLogSink({});
        engine::setLogToStderr(true);
    }
    bool contains(const std::string& text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
};

void makeDatabase(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

} // namespace

TEST(KeyValueStore, EveryTypeSurvivesAReopenAndUnflushedSetsDoNot) {
    ScratchDir dir("kvs-roundtrip");
    const std::string file = dir.file("profile.db");
    const std::string tricky = "it's \"quoted\"'); DROP TABLE kv; --\n\xe4\xb8\xad";
    {
        KeyValueStore store(file);
        store.setBoolForKey("rate", true);
        store.setBoolForKey("music", false);
        store.setIntegerForKey("golds", INT_MAX);
        store.setIntegerForKey("low", INT_MIN);
        store.setFloatForKey("pos", 34.9f);
        store.setStringForKey("sword", tricky);
        store.setStringForKey("empty", "");
        // Buffered sets read back before any flush.
        EXPECT_EQ(store.getIntegerForKey("golds"), INT_MAX);
        store.flush();
        EXPECT_TRUE(store.lastFlushSucceeded());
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
    store.flush();
    EXPECT_TRUE(store.lastFlushSucceeded());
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
    EXPECT_FALSE(store.getBoolForKey("golds"));
    EXPECT_EQ(store.getFloatForKey("golds", 2.f), 2.f);
    EXPECT_TRUE(log.contains("\"golds\" holds a value of type integer, read as string"))
        << log.lines.size();
    // A set with another type replaces the value and its type.
    store.setStringForKey("golds", "many");
    EXPECT_EQ(store.getStringForKey("golds"), "many");
    EXPECT_EQ(store.getIntegerForKey("golds", -1), -1);
}

TEST(KeyValueStore, ADamagedFileIsMovedAsideAndAFreshStoreUsed) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
    } cases[] = {
        {"not a database",
         [](const std::string& f) { std::ofstream(f) << std::string(5000, 'x'); }},
        {"another table shape",
         [](const std::string& f) { makeDatabase(f, "CREATE TABLE kv (a, b);"); }},
        {"a truncated database",
         [](const std::string& f) {
             {
                 KeyValueStore store(f);
                 for (int i = 0; i < 400; ++i)
                     store.setStringForKey(("k" + std::to_string(i)).c_str(),
                                           std::string(200, 'v'));
                 store.flush();
             }
             makeDatabase(f, "PRAGMA wal_checkpoint(TRUNCATE);");
             fs::resize_file(f, fs::file_size(f) / 2);
         }},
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
            EXPECT_TRUE(log.contains("moved it to")) << (log.lines.empty() ? "" : log.lines[0]);
            ASSERT_TRUE(fs::exists(file + ".broken-1"));
            EXPECT_EQ(fs::file_size(file + ".broken-1"), damagedSize);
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
    std::ofstream(file) << "first";
    { KeyValueStore store(file); }
    fs::remove(file);
    std::ofstream(file) << "second broken file";
    { KeyValueStore store(file); }
    EXPECT_EQ(fs::file_size(file + ".broken-1"), 5u);
    EXPECT_EQ(fs::file_size(file + ".broken-2"), 18u);
}

TEST(KeyValueStore, DefaultPathFollowsXdgAndFoldersAreCreated) {
    ScratchDir dir("kvs-xdg");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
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

    setenv("HOME", oldHome.c_str(), 1);
    if (oldXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

TEST(KeyValueStore, SetPathFlushesTheOpenStoreAndSwitchesFiles) {
    ScratchDir dir("kvs-setpath");
    KeyValueStore::resetForTests(dir.file("a.db"));
    KeyValueStore::getInstance()->setIntegerForKey("golds", 1);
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
            KeyValueStore store(file);
            for (int n = store.getIntegerForKey("counter", 0) + 1;; ++n) {
                store.setIntegerForKey("counter", n);
                store.setIntegerForKey("copy", n);
                store.setStringForKey("text", std::string(n % 700, 'a') + std::to_string(n));
                store.setFloatForKey("half", n / 2.0f);
                store.flush();
                if (!store.lastFlushSucceeded())
                    _exit(3);
                if (write(fds[1], &n, sizeof n) != sizeof n)
                    _exit(4);
            }
        }
        close(fds[1]);
        // Let the writer commit at least once, then kill it at a random moment.
        int n = 0;
        ASSERT_EQ(read(fds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
        lastReported = n;
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n))
            lastReported = n;
        close(fds[0]);

        LogCapture log;
        KeyValueStore store(file);
        EXPECT_FALSE(fs::exists(file + ".broken-1")) << "round " << round;
        int counter = store.getIntegerForKey("counter", -1);
        // The write after the last report may have committed before the kill.
        EXPECT_TRUE(counter == lastReported || counter == lastReported + 1)
            << "round " << round << ": stored " << counter << ", reported " << lastReported;
        EXPECT_EQ(store.getIntegerForKey("copy", -1), counter);
        EXPECT_EQ(store.getStringForKey("text"),
                  std::string(counter % 700, 'a') + std::to_string(counter));
        EXPECT_EQ(store.getFloatForKey("half"), counter / 2.0f);
        EXPECT_TRUE(log.lines.empty()) << log.lines[0];
    }
    EXPECT_GT(lastReported, 8);
}
