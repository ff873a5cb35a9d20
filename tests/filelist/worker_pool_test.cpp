#include "filelist/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace brx {
namespace {

// Every item of [0, count) is handed out exactly once, whatever the count and block.
void ExpectEachItemOnce(WorkerPool& pool, std::size_t count, std::size_t block) {
    std::vector<int> seen(count);  // written by one thread per item: no sharing if all goes well
    std::atomic<std::size_t> calls{0};
    pool.ForEachBlock(count, block, [&](std::size_t begin, std::size_t end) {
        ASSERT_LT(begin, end);
        ASSERT_LE(end - begin, block);
        for (std::size_t i = begin; i < end; ++i) seen[i] += 1;
        ++calls;
    });
    for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(seen[i], 1) << "item " << i << " of " << count;
    EXPECT_EQ(calls.load(), (count + block - 1) / block);
}

TEST(WorkerPool, HandsOutEveryItemOnceOverManyRuns) {
    WorkerPool pool(7);
    for (std::size_t run = 0; run < 3000; ++run) ExpectEachItemOnce(pool, run % 700, 1 + run % 19);
}

TEST(WorkerPool, WorksWithoutHelpersAndSharedByTwoCallers) {
    WorkerPool alone(0);
    ExpectEachItemOnce(alone, 1000, 16);
    WorkerPool pool(3);
    std::jthread other([&] {
        for (int run = 0; run < 300; ++run) ExpectEachItemOnce(pool, 512, 16);
    });
    for (int run = 0; run < 300; ++run) ExpectEachItemOnce(pool, 333, 7);
}

TEST(WorkerPool, RethrowsTheFirstFailureAndRunsOnAfterIt) {
    WorkerPool pool(4);
    std::atomic<int> failures{0};
    EXPECT_THROW(pool.ForEachBlock(10'000, 4,
                                   [&](std::size_t begin, std::size_t) {
                                       if (begin % 400 == 0) {
                                           ++failures;
                                           throw std::runtime_error("probe failed");
                                       }
                                   }),
                 std::runtime_error);
    EXPECT_GE(failures.load(), 1);
    ExpectEachItemOnce(pool, 5000, 16);
}

}  // namespace
}  // namespace brx
