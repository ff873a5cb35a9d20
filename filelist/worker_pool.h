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
#include <memory>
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
    // The same, and done(begin, end) is called on the caller's thread for every block in
    // order, as soon as that block and every one before it are done: what the blocks made is
    // taken in order while the helpers still work on later blocks. The caller works on
    // blocks while none is ready for done. After an exception (in work or done) the
    // remaining blocks are neither run nor handed to done, and it is rethrown here.
    void ForEachBlockInOrder(std::size_t count, std::size_t block,
                             const std::function<void(std::size_t begin, std::size_t end)>& work,
                             const std::function<void(std::size_t begin, std::size_t end)>& done);
    // ForEachBlockInOrder in two steps, so that the caller's thread can do something else
    // while the helpers work: Start begins the run on the helpers alone, FinishInOrder joins
    // it and hands the blocks to done. work must stay until FinishInOrder returns, which must
    // follow on the same thread; no other run begins in between (another run on that thread
    // throws std::logic_error).
    void Start(std::size_t count, std::size_t block,
               const std::function<void(std::size_t begin, std::size_t end)>& work);
    void FinishInOrder(const std::function<void(std::size_t begin, std::size_t end)>& done);

    std::size_t Helpers() const { return helpers_.size(); }
    // False when the system refused a helper a table of its own: it shares the process's
    // table then, which is as correct, but it opens and closes files no faster side by side.
    bool HelpersHaveOwnTables() const { return ownTables_; }

    // The pool of the process: one helper fewer than the cores, at most 14, started at the
    // first use and kept until the program ends. Adding a million files of one folder on 15
    // cores took a sixth less time with 14 helpers than with 7, though their opens and closes
    // take longer side by side.
    static WorkerPool& Shared();

private:
    using Work = std::function<void(std::size_t, std::size_t)>;
    // Sets up a run of work and wakes the helpers; blockDone: a flag per block, or null.
    void Begin(std::size_t count, std::size_t block, const Work& work, std::atomic<bool>* blockDone);
    // Waits for the helpers to leave the run and rethrows its first failure.
    void Finish();
    // Takes runLock_; throws std::logic_error on the thread of a run started and not finished.
    void LockRun();
    void HelperLoop();
    void RunBlocks();
    // Runs the next block no thread has taken; false when there is none.
    bool RunBlock();
    void Fail(std::exception_ptr failure);

    std::vector<std::jthread> helpers_;
    std::mutex runLock_;  // one run at a time
    std::atomic<std::thread::id> startedBy_{};  // the thread between Start and FinishInOrder
    std::mutex lock_;     // guards everything below but next_
    std::condition_variable wake_, finished_;  // finished_ also: a helper has started
    std::size_t started_ = 0;       // helpers that have taken their own tables (or failed to)
    bool ownTables_ = true;
    std::uint64_t generation_ = 0;  // counts the runs; a helper joins each new one once
    // A helper joins a run only while it is open: the caller waits for those that joined,
    // never for a helper that has not woken up yet (on a busy machine that can take long).
    bool open_ = false;
    std::size_t working_ = 0;       // helpers that joined the current run and are still in it
    bool stop_ = false;
    const Work* work_ = nullptr;
    std::size_t count_ = 0, block_ = 1;
    std::atomic<bool>* blockDone_ = nullptr;  // set once a block is done (or failed)
    std::unique_ptr<std::atomic<bool>[]> blockDoneFlags_;  // those of a run begun by Start
    std::atomic<std::size_t> next_{0};  // the first item no thread has taken yet
    std::atomic<std::uint32_t> progress_{0};  // counts the blocks done, for the caller to wait on
    std::atomic<bool> failed_{false};
    std::exception_ptr failure_;
};

}  // namespace brx
