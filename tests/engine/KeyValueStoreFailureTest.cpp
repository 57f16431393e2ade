// A profile on a full disk, in a read-only folder or held by another process: never called
// damaged, read as far as it can be, its saves kept and tried again.
#include "engine/platform/KeyValueStore.h"

#include "support/LogCapture.h"
#include "support/ScratchDir.h"
#include "support/StoreFixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using engine::KeyValueStore;
using engine::SaveProblem;
namespace fs = std::filesystem;

namespace {

const char* stateName(KeyValueStore::State state) {
    switch (state) {
    case KeyValueStore::State::Ready:
        return "ready";
    case KeyValueStore::State::InMemory:
        return "in memory";
    case KeyValueStore::State::Refused:
        return "refused";
    case KeyValueStore::State::Locked:
        return "locked";
    }
    return "?";
}

std::string linesWith(const LogCapture& log, const std::string& part) {
    std::string found;
    for (const auto& line : log.lines()) {
        if (line.find(part) != std::string::npos) {
            found += "[" + line + "]";
        }
    }
    return found;
}

} // namespace

// The profile is at level 20 when the disk fills up or the folder becomes read-only.
TEST(KeyValueStoreFailure, AFullDiskOrReadOnlyFolderIsNotDamageAndTheGameReadsWhatItCan) {
    struct Case {
        const char* what;
        std::function<bool(const fs::path& dir)> condition; // in the child, before opening
        const char* problem;
    } cases[] = {
        // Reading a write-ahead-logged file needs its 32 KiB shared-memory file, which a full
        // disk cannot hold.
        {"a full disk",
         [](const fs::path&) {
             limitFileSize(16 * 1024);
             return true;
         },
         engine::describe(SaveProblem::DiskFull)},
        {"a read-only folder",
         [](const fs::path& dir) {
             fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
             return becomeUnprivileged();
         },
         engine::describe(SaveProblem::ReadOnly)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir("kvs-cannot-write");
        const std::string file = dir.file("profile.db");
        makeProfile(file, "('unlock', 1, '20'), ('golds', 1, '450')");
        const std::string bytes = fileBytes(file);
        const std::string report = inChild([&] {
            if (!c.condition(dir.path())) {
                return std::string("cannot set up the condition");
            }
            LogCapture log;
            KeyValueStore store(file);
            std::string out = std::string(stateName(store.state())) + ", unlock " +
                              std::to_string(store.getIntegerForKey("unlock")) + "; ";
            store.setIntegerForKey("golds", 451);
            store.flush();
            store.flush();
            out += std::string(store.lastFlushSucceeded() ? "saved" : "not saved") + " (" +
                   engine::describe(store.saveProblem()) + ", " +
                   std::to_string(store.failedSaves()) + " failed, " +
                   (store.hasUnsavedValues() ? "kept" : "dropped") + ", golds " +
                   std::to_string(store.getIntegerForKey("golds")) + ")" +
                   linesWith(log, "damaged") + linesWith(log, "ROLLBACK");
            return out;
        });
        fs::permissions(dir.path(), fs::perms::owner_all);
        EXPECT_EQ(report, std::string("in memory, unlock 20; not saved (") + c.problem +
                              ", 2 failed, kept, golds 451)");
        EXPECT_FALSE(fs::exists(file + ".broken-1"));
        EXPECT_EQ(fileBytes(file), bytes);
        EXPECT_EQ(storedText(file, "unlock"), "20");
    }
}

// The disk fills up while playing: each save fails, is counted, is reported once, keeps its
// values and goes through at the first save after room is made.
TEST(KeyValueStoreFailure, ASaveThatFailsIsReportedKeptAndTriedAgain) {
    ScratchDir dir("kvs-fills-up");
    const std::string file = dir.file("profile.db");
    const std::string report = inChild([&] {
        LogCapture log;
        std::string heard;
        KeyValueStore::setSaveProblemListener([&](SaveProblem problem) {
            heard += std::string("<") + engine::describe(problem) + ">";
        });
        KeyValueStore store(file);
        store.setIntegerForKey("golds", 1);
        store.flush();
        limitFileSize(0);
        for (int golds = 2; golds <= 4; ++golds) {
            store.setIntegerForKey("golds", golds);
            store.flush();
        }
        std::string out = std::string(store.lastFlushSucceeded() ? "saved" : "not saved") + ", " +
                          std::to_string(store.failedSaves()) + " failed" + heard + ", " +
                          std::to_string(log.lines().size()) + " log line" +
                          linesWith(log, "ROLLBACK") + "; ";
        unlimitFileSize();
        store.setIntegerForKey("topcombo", 9);
        store.flush();
        out += std::string(store.lastFlushSucceeded() ? "saved" : "not saved") + heard +
               (store.hasUnsavedValues() ? ", values left" : "");
        KeyValueStore::setSaveProblemListener({});
        return out;
    });
    EXPECT_EQ(report, "not saved, 3 failed<the disk is full>, 1 log line; "
                      "saved<the disk is full><saved>");
    EXPECT_EQ(storedText(file, "golds"), "4");
    EXPECT_EQ(storedText(file, "topcombo"), "9");
}

// Single writer: a second process opening a held profile is told so and writes nothing; a
// holder killed outright leaves nothing that blocks the next start.
TEST(KeyValueStoreFailure, OneProcessHoldsTheProfileAndAKilledHolderBlocksNothing) {
    ScratchDir dir("kvs-lock");
    const std::string file = dir.file("profile.db");
    makeProfile(file, "('unlock', 1, '9')");
    int ready[2];
    int hold[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(hold), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        close(ready[0]);
        close(hold[1]);
        engine::setLogToStderr(false);
        KeyValueStore store(file);
        const char state = store.state() == KeyValueStore::State::Ready ? 'r' : 'x';
        if (write(ready[1], &state, 1) != 1) {
            _exit(2);
        }
        char never;
        while (read(hold[0], &never, 1) > 0) {
        }
        _exit(0);
    }
    close(ready[1]);
    close(hold[0]);
    char state = 0;
    ASSERT_EQ(read(ready[0], &state, 1), 1);
    ASSERT_EQ(state, 'r');
    const std::string before = listing(dir.path());
    const std::string bytes = fileBytes(file);
    {
        LogCapture log;
        KeyValueStore second(file);
        EXPECT_EQ(second.state(), KeyValueStore::State::Locked);
        EXPECT_EQ(second.getIntegerForKey("unlock"), 0); // nothing read of a profile in use
        second.setIntegerForKey("unlock", 1);
        second.flush();
        EXPECT_FALSE(second.lastFlushSucceeded());
    }
    EXPECT_EQ(listing(dir.path()), before);
    EXPECT_EQ(fileBytes(file), bytes);
    EXPECT_EQ(storedText(file, "unlock"), "9");

    kill(holder, SIGKILL);
    int status = 0;
    waitpid(holder, &status, 0);
    close(ready[0]);
    close(hold[1]);
    KeyValueStore next(file);
    EXPECT_EQ(next.state(), KeyValueStore::State::Ready);
    EXPECT_EQ(next.getIntegerForKey("unlock"), 9);
    // Stores of one process share the hold.
    KeyValueStore sameProcess(file);
    EXPECT_EQ(sameProcess.state(), KeyValueStore::State::Ready);
}
