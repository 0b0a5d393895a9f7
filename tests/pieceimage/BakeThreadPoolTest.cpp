/*
 * Runs one four-thread pool through several ParallelFor calls and checks that each index is
 * handled once, that no worker number is in use twice at a time, and that the work is done when
 * the call returns.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "pieceimage/BakeThreadPool.h"

namespace pellamo {
namespace {

TEST(BakeThreadPool, RunsEveryIndexOnceOnDistinctWorkersAcrossCalls) {
    BakeThreadPool pool(4);
    EXPECT_EQ(pool.ThreadCount(), 4);
    for (const int count : {1, 3, 100, 0, 257}) {
        std::vector<std::atomic<int>> hits(static_cast<std::size_t>(count));
        std::vector<std::atomic<int>> running(4);
        std::atomic<bool> shared{false};
        pool.ParallelFor(count, [&](int index, int worker) {
            ASSERT_GE(worker, 0);
            ASSERT_LT(worker, 4);
            // fetch_add returns the value before the addition, so anything but 0 means another
            // call is still inside with this worker number.
            if (running[static_cast<std::size_t>(worker)].fetch_add(1) != 0) shared = true;
            hits[static_cast<std::size_t>(index)].fetch_add(1);
            running[static_cast<std::size_t>(worker)].fetch_sub(1);
        });
        EXPECT_FALSE(shared) << "two calls ran at once on one worker";
        for (const auto& h : hits) EXPECT_EQ(h.load(), 1);
    }
    EXPECT_GE(BakeThreadPool::DefaultThreadCount(), 1);
    EXPECT_LE(BakeThreadPool::DefaultThreadCount(), 8);
}

} // namespace
} // namespace pellamo
