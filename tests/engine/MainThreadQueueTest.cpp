/*
 * Checks that tasks posted from several threads run on the thread that drains the queue, in order
 * for each poster, and that a task posted during a drain waits for the next one.
 */
#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>

using engine::MainThreadQueue;

TEST(MainThreadQueue, RunsWorkFromAnyThreadInOrderAndDefersWhatIsPostedWhileDraining) {
    MainThreadQueue queue;
    std::vector<int> ran;
    std::thread::id mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                queue.post([&, t, i] {
                    // Both variables are touched without a lock, which holds only because tasks
                    // run inside drain on one thread.
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    ran.push_back(t * 1000 + i);
                });
            }
        });
    }
    for (auto& w : workers) {
        w.join();
    }
    EXPECT_EQ(queue.pending(), 200u);
    EXPECT_EQ(queue.drain(), 200u);
    EXPECT_TRUE(allOnMain);
    // Each thread's tasks ran in the order it posted them.
    for (int t = 0; t < 4; ++t) {
        int last = -1;
        for (int v : ran) {
            // A value holds its thread and its index: 2007 is task 7 of thread 2.
            if (v / 1000 == t) {
                EXPECT_GT(v % 1000, last);
                last = v % 1000;
            }
        }
    }

    int reposts = 0;
    std::function<void()> again = [&] {
        ++reposts;
        // Were this run in the same drain, the drain would never end.
        queue.post(again);
    };
    queue.post(again);
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(reposts, 1);
    EXPECT_EQ(queue.pending(), 1u);
    queue.clear();
    EXPECT_EQ(queue.drain(), 0u);
}
