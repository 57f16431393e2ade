#include "engine/platform/KeyValueStore.h"

#include "support/LogCapture.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using engine::KeyValueStore;

// The browser copies the profile to lasting storage from this hook, so it must run after each
// flush that committed something and never after one that did not.
TEST(KeyValueStore, TheCommitHookRunsOnlyAfterAFlushThatCommitted) {
    ScratchDir dir("kvs-hook");
    const std::string file = dir.file("profile.db");
    int commits = 0;
    KeyValueStore::setCommitHook([&] { ++commits; });
    {
        KeyValueStore store(file);
        store.flush(); // nothing pending
        EXPECT_EQ(commits, 0);
        store.setIntegerForKey("golds", 10);
        store.flush();
        EXPECT_EQ(commits, 1);

        store.setBusyTimeout(10);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        store.setIntegerForKey("golds", 20);
        {
            LogCapture log;
            store.flush();
        }
        EXPECT_FALSE(store.lastFlushSucceeded());
        EXPECT_EQ(commits, 1);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        store.flush();
        EXPECT_EQ(commits, 2);
    }
    KeyValueStore::setCommitHook(nullptr);
}
