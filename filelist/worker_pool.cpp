#include "filelist/worker_pool.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/own_credentials.h"
#include "platform/own_descriptor_table.h"

namespace brx {

WorkerPool::WorkerPool(unsigned helpers) {
    helpers_.reserve(helpers);
    try {
        for (unsigned t = 0; t < helpers; ++t) helpers_.emplace_back([this] { HelperLoop(); });
    } catch (const std::system_error&) {
        // No more threads to be had: those started and the caller share the work.
    }
    // Until a helper has closed its copies of the descriptors, a descriptor closed here would
    // stay open in that copy.
    std::unique_lock guard(lock_);
    finished_.wait(guard, [this] { return started_ == helpers_.size(); });
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard guard(lock_);
        stop_ = true;
    }
    wake_.notify_all();
    helpers_.clear();  // joins them
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(std::clamp(std::thread::hardware_concurrency(), 1u, 15u) - 1);
    return pool;
}

void WorkerPool::Begin(std::size_t count, std::size_t block, const Work& work, std::atomic<bool>* blockDone) {
    {
        const std::lock_guard guard(lock_);
        work_ = &work;
        count_ = count;
        block_ = std::max<std::size_t>(block, 1);
        blockDone_ = blockDone;
        next_ = 0;
        failed_ = false;
        failure_ = nullptr;
        open_ = true;
        ++generation_;
    }
    wake_.notify_all();
}

void WorkerPool::Finish() {
    // Every block is taken by now: a helper that has not joined would find none.
    std::unique_lock guard(lock_);
    open_ = false;
    finished_.wait(guard, [this] { return working_ == 0; });
    work_ = nullptr;
    blockDone_ = nullptr;
    if (std::exception_ptr failure = std::exchange(failure_, nullptr)) std::rethrow_exception(failure);
}

void WorkerPool::LockRun() {
    // The thread that started a run would wait on itself for ever.
    if (startedBy_.load() == std::this_thread::get_id())
        throw std::logic_error("WorkerPool: a run was started on this thread and not finished");
    runLock_.lock();
}

void WorkerPool::ForEachBlock(std::size_t count, std::size_t block, const Work& work) {
    LockRun();
    const std::unique_lock run(runLock_, std::adopt_lock);
    Begin(count, block, work, nullptr);
    RunBlocks();
    Finish();
}

void WorkerPool::ForEachBlockInOrder(std::size_t count, std::size_t block, const Work& work, const Work& done) {
    Start(count, block, work);
    FinishInOrder(done);
}

void WorkerPool::Start(std::size_t count, std::size_t block, const Work& work) {
    LockRun();  // until FinishInOrder ends
    startedBy_ = std::this_thread::get_id();
    block = std::max<std::size_t>(block, 1);
    blockDoneFlags_.reset(new std::atomic<bool>[(count + block - 1) / block]{});
    Begin(count, block, work, blockDoneFlags_.get());
}

void WorkerPool::FinishInOrder(const Work& done) {
    const std::unique_lock run(runLock_, std::adopt_lock);
    startedBy_ = std::thread::id();
    // count_ and block_ were set on this thread by Start.
    const std::size_t blocks = (count_ + block_ - 1) / block_;
    const std::atomic<bool>* blockDone = blockDoneFlags_.get();
    try {
        for (std::size_t k = 0; k < blocks;) {
            const bool ready = blockDone[k].load(std::memory_order_acquire);
            // Read after the flag: a block that failed is flagged only once failed_ is set.
            if (failed_.load(std::memory_order_acquire)) break;
            if (ready) {
                done(k * block_, std::min((k + 1) * block_, count_));
                ++k;
            } else if (!RunBlock()) {
                // Every block is taken: wait for the next one to be done (or a failure).
                const std::uint32_t seen = progress_.load(std::memory_order_acquire);
                if (!blockDone[k].load(std::memory_order_acquire) && !failed_.load(std::memory_order_acquire))
                    progress_.wait(seen, std::memory_order_acquire);
            }
        }
    } catch (...) {
        Fail(std::current_exception());
    }
    Finish();
}

void WorkerPool::HelperLoop() {
    const bool ownTable = TakeOwnDescriptorTable();
    TakeOwnCredentials();  // only for speed: a helper that shares them works as well
    std::uint64_t seen = 0;
    std::unique_lock guard(lock_);
    ownTables_ = ownTables_ && ownTable;
    ++started_;
    finished_.notify_all();
    for (;;) {
        wake_.wait(guard, [&] { return stop_ || (open_ && generation_ != seen); });
        if (stop_) return;
        seen = generation_;
        ++working_;
        guard.unlock();
        RunBlocks();
        guard.lock();
        if (--working_ == 0) finished_.notify_one();
    }
}

void WorkerPool::RunBlocks() {
    while (RunBlock()) {}
}

bool WorkerPool::RunBlock() {
    // work_, count_, block_ and blockDone_ were set under lock_ before this run began and stay
    // until it ends.
    const std::size_t begin = next_.fetch_add(block_);
    if (begin >= count_) return false;
    try {
        (*work_)(begin, std::min(begin + block_, count_));
    } catch (...) {
        Fail(std::current_exception());
    }
    if (blockDone_) {
        blockDone_[begin / block_].store(true, std::memory_order_release);
        progress_.fetch_add(1, std::memory_order_release);
        progress_.notify_one();
    }
    return true;
}

void WorkerPool::Fail(std::exception_ptr failure) {
    next_ = count_;  // the others stop after their current block
    const std::lock_guard guard(lock_);
    if (!failure_) failure_ = std::move(failure);
    failed_.store(true, std::memory_order_release);
}

}  // namespace brx
