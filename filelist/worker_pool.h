#pragma once
// A few long-lived threads that share out the work of many small items with the caller.
// Starting threads anew for every batch of a search cost more than the probes they ran.
//
// Each helper has a descriptor table of its own (see TakeOwnDescriptorTable), so that their
// opens and closes do not wait on each other's. Hence the one rule for work given to the
// pool: it must never use a descriptor opened outside the block it runs. A descriptor of the
// caller is not valid on a helper, or names another file there; work reaches files by path,
// and what it opens it closes before its block ends (it may have run on any thread).
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace brx {

class WorkerPool {
public:
    // Starts up to helpers threads besides the caller's (fewer when the system has no more)
    // and returns once every one has its own descriptor table: a descriptor closed after this
    // is closed for good, its flock released, whatever the helpers' tables held of it.
    explicit WorkerPool(unsigned helpers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Calls work(begin, end) for consecutive blocks of [0, count) of at most block items, on
    // the caller's thread and the helpers; returns when every block is done. After an
    // exception the remaining blocks are skipped and the first exception is rethrown here.
    // One run at a time: other callers wait; work must not call ForEachBlock itself.
    void ForEachBlock(std::size_t count, std::size_t block,
                      const std::function<void(std::size_t begin, std::size_t end)>& work);

    std::size_t Helpers() const { return helpers_.size(); }
    // False when the system refused a helper a table of its own: it shares the process's
    // table then, which is as correct, but it opens and closes files no faster side by side.
    bool HelpersHaveOwnTables() const { return ownTables_; }

    // The pool of the process: one helper fewer than the cores, at most 7, started at the
    // first use and kept until the program ends.
    static WorkerPool& Shared();

private:
    void HelperLoop();
    void RunBlocks();

    std::vector<std::jthread> helpers_;
    std::mutex runLock_;  // one ForEachBlock at a time
    std::mutex lock_;     // guards everything below but next_
    std::condition_variable wake_, finished_;  // finished_ also: a helper has started
    std::size_t started_ = 0;       // helpers that have taken their own tables (or failed to)
    bool ownTables_ = true;
    std::uint64_t generation_ = 0;  // counts the runs; a helper joins each new one once
    std::size_t working_ = 0;       // helpers still in the current run
    bool stop_ = false;
    const std::function<void(std::size_t, std::size_t)>* work_ = nullptr;
    std::size_t count_ = 0, block_ = 1;
    std::atomic<std::size_t> next_{0};  // the first item no thread has taken yet
    std::exception_ptr failure_;
};

}  // namespace brx
