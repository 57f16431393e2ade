#include "common/MutualExclusion.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <thread>
#include <vector>

TEST(MutualExclusion, TryLockReportsBusyAndRecursiveReentry) {
    MutualExclusion normal(MutualExclusion::Normal);
    ASSERT_TRUE(normal.TryLock());
    bool takenElsewhere = true;
    std::thread([&] { takenElsewhere = normal.TryLock(); }).join();
    EXPECT_FALSE(takenElsewhere);
    normal.Unlock();

    MutualExclusion recursive(MutualExclusion::Recursive);
    recursive.Lock();
    EXPECT_TRUE(recursive.TryLock());
    recursive.Unlock();
    recursive.Unlock();

    // Any other value is the system default and still works as a mutex.
    MutualExclusion other(static_cast<MutualExclusion::MutExType>(7));
    other.Lock();
    other.Unlock();
}

TEST(MutualExclusion, ErrorCheckingFailuresThrow) {
    MutualExclusion mutex(MutualExclusion::ErrorCheck);
    EXPECT_THROW(mutex.Unlock(), ThreadException); // not held
    mutex.Lock();
    EXPECT_THROW(mutex.Lock(), ThreadException); // would deadlock
    mutex.Unlock();
}

TEST(MutualExclusion, DestroyingAHeldMutexLogsInsteadOfThrowing) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });

    // Held by this thread: the destructor must neither block nor throw, and leaves the mutex be.
    struct Case {
        MutualExclusion::MutExType type;
        const char* line;
    } cases[] = {
        {MutualExclusion::Normal,
         "MutualExclusion::~MutualExclusion() mutex still held, left alone"},
        // Taken and released once more, still held by the outer lock.
        {MutualExclusion::Recursive,
         "MutualExclusion::~MutualExclusion() destroy failed (16), mutex left alone"},
    };
    for (const auto& c : cases) {
        lines.clear();
        alignas(MutualExclusion) unsigned char storage[sizeof(MutualExclusion)];
        auto* held = new (storage) MutualExclusion(c.type);
        held->Lock();
        held->~MutualExclusion();
        EXPECT_EQ(lines, std::vector<std::string>{c.line}) << c.type;
    }

    lines.clear();
    { MutualExclusion released(MutualExclusion::ErrorCheck); }
    EXPECT_TRUE(lines.empty());
    engine::setLogSink({});
}
