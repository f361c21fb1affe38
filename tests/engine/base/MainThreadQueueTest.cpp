/*
 * Exercises a queue that takes tasks from any thread and runs them on the thread that calls drain,
 * which returns how many it ran. One test posts from several workers while draining, the other
 * posts from inside a running task.
 */
#include "engine/base/MainThreadQueue.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using engine::MainThreadQueue;

TEST(MainThreadQueueTest, TasksFromWorkersRunOnTheDrainingThreadInEachWorkersOrder) {
    MainThreadQueue queue;
    constexpr int kWorkers = 4;
    constexpr int kTasksEach = 500;
    std::vector<std::vector<int>> seen(kWorkers);
    const auto drainer = std::this_thread::get_id();
    // Neither this flag nor seen has a lock: the tasks touch them on the draining thread, so a
    // queue that ran a task on a worker would also cause a data race here.
    bool allOnDrainer = true;

    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < kTasksEach; ++i) {
                queue.post([&, w, i] {
                    allOnDrainer = allOnDrainer && std::this_thread::get_id() == drainer;
                    seen[w].push_back(i);
                });
            }
        });
    }
    // Drain while the workers still post, as the frame does.
    std::size_t ran = 0;
    // Loops until all 4 * 500 = 2000 tasks have run; a drain that finds the queue empty for the
    // moment adds 0.
    while (ran < kWorkers * kTasksEach) {
        ran += queue.drain();
    }
    for (std::thread& worker : workers) {
        worker.join();
    }

    EXPECT_EQ(ran, std::size_t{kWorkers * kTasksEach});
    EXPECT_TRUE(allOnDrainer);
    for (const std::vector<int>& order : seen) {
        ASSERT_EQ(order.size(), std::size_t{kTasksEach});
        for (int i = 0; i < kTasksEach; ++i) {
            EXPECT_EQ(order[i], i);
        }
    }
}

TEST(MainThreadQueueTest, ATaskPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.post([&] {
        ran.push_back(1);
        queue.post([&] { ran.push_back(2); });
    });

    // The task posted from within is left for later, so the counts are 1, 1 and 0. Running it at
    // once would let a task that reposts itself keep drain from returning.
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.drain(), 0u);
}

} // namespace
