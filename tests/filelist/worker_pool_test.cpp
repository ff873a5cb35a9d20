#include "filelist/worker_pool.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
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

// done sees every block once, in order, with what work wrote into it, while the helpers go on.
TEST(WorkerPool, HandsEveryBlockToDoneInOrderWithWhatWorkMadeOfIt) {
    WorkerPool alone(0), pool(7);
    for (WorkerPool* p : {&alone, &pool}) {
        for (std::size_t run = 0; run < 500; ++run) {
            const std::size_t count = run * 7 % 1000, block = 1 + run % 23;
            std::vector<std::size_t> made(count), taken;
            p->ForEachBlockInOrder(
                count, block,
                [&](std::size_t begin, std::size_t end) {
                    for (std::size_t i = begin; i < end; ++i) made[i] = i * i + 1;
                },
                [&](std::size_t begin, std::size_t end) {
                    ASSERT_EQ(begin, taken.size());
                    ASSERT_LE(end - begin, block);
                    for (std::size_t i = begin; i < end; ++i) taken.push_back(made[i]);
                });
            ASSERT_EQ(taken.size(), count) << run;
            for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(taken[i], i * i + 1) << i;
        }
    }
}

// Between Start and FinishInOrder the caller's thread is its own; another caller waits.
TEST(WorkerPool, StartedRunsGoOnWhileTheCallerDoesOtherWork) {
    WorkerPool alone(0), pool(5);
    for (WorkerPool* p : {&alone, &pool}) {
        std::vector<int> made(20'000), other(1000);
        const std::function<void(std::size_t, std::size_t)> work = [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) made[i] = static_cast<int>(i % 97);
        };
        p->Start(made.size(), 64, work);
        EXPECT_THROW(p->ForEachBlock(10, 1, work), std::logic_error);  // would wait on itself
        std::atomic<bool> secondRan{false};
        std::jthread second([&] {
            ExpectEachItemOnce(*p, 300, 8);  // waits for the started run
            secondRan = true;
        });
        for (std::size_t i = 0; i < other.size(); ++i) other[i] = static_cast<int>(i);  // the caller's own
        std::size_t next = 0;
        p->FinishInOrder([&](std::size_t begin, std::size_t end) {
            ASSERT_EQ(begin, next);
            for (std::size_t i = begin; i < end; ++i) ASSERT_EQ(made[i], static_cast<int>(i % 97)) << i;
            next = end;
        });
        EXPECT_EQ(next, made.size());
        second.join();
        EXPECT_TRUE(secondRan);
    }
}

TEST(WorkerPool, InOrderStopsAtAFailureOfWorkOrOfDone) {
    WorkerPool pool(4);
    for (const bool inDone : {false, true}) {
        std::size_t doneUpTo = 0;
        EXPECT_THROW(pool.ForEachBlockInOrder(
                         10'000, 8,
                         [&](std::size_t begin, std::size_t) {
                             if (!inDone && begin == 4000) throw std::runtime_error("probe failed");
                         },
                         [&](std::size_t begin, std::size_t end) {
                             if (inDone && begin == 4000) throw std::runtime_error("append failed");
                             EXPECT_EQ(begin, doneUpTo);
                             doneUpTo = end;
                         }),
                     std::runtime_error);
        EXPECT_LE(doneUpTo, 4000u) << inDone;  // nothing from the failed block on
        ExpectEachItemOnce(pool, 5000, 16);
    }
}

// A flock'ed file closed by the caller once the pool runs is released: no helper's table
// keeps it open. And a helper's table holds none of the caller's descriptors.
TEST(WorkerPool, HelpersKeepNoDescriptorOfTheCallerOpen) {
    char path[] = "/tmp/brx-pool-lock-XXXXXX";
    const int held = mkstemp(path);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    WorkerPool pool(4);
    ASSERT_EQ(pool.Helpers(), 4u);
    EXPECT_TRUE(pool.HelpersHaveOwnTables());
    close(held);
    const int again = open(path, O_RDONLY | O_CLOEXEC);
    ASSERT_GE(again, 0);
    EXPECT_EQ(flock(again, LOCK_EX | LOCK_NB), 0) << "a copy of the closed descriptor still holds the lock";

    std::mutex seenLock;
    std::set<std::thread::id> helpers;  // threads other than the caller that saw no descriptor
    std::set<std::thread::id> sawIt;    // ... that did see it
    const std::thread::id caller = std::this_thread::get_id();
    for (int run = 0; run < 50 && helpers.size() < pool.Helpers(); ++run) {
        pool.ForEachBlock(64, 1, [&](std::size_t, std::size_t) {
            // Every thread takes its time, so that the helpers wake up before the caller has
            // done every block alone.
            if (std::this_thread::get_id() != caller) {
                const bool valid = fcntl(again, F_GETFD) != -1;
                const std::lock_guard guard(seenLock);
                (valid ? sawIt : helpers).insert(std::this_thread::get_id());
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        });
    }
    EXPECT_TRUE(sawIt.empty());
    EXPECT_FALSE(helpers.empty());
    close(again);
    unlink(path);
}

}  // namespace
}  // namespace brx
