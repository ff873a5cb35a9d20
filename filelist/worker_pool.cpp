#include "filelist/worker_pool.h"

#include <algorithm>
#include <system_error>
#include <utility>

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
    static WorkerPool pool(std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1);
    return pool;
}

void WorkerPool::ForEachBlock(std::size_t count, std::size_t block,
                              const std::function<void(std::size_t, std::size_t)>& work) {
    const std::lock_guard run(runLock_);
    {
        const std::lock_guard guard(lock_);
        work_ = &work;
        count_ = count;
        block_ = std::max<std::size_t>(block, 1);
        next_ = 0;
        failure_ = nullptr;
        working_ = helpers_.size();
        ++generation_;
    }
    wake_.notify_all();
    RunBlocks();
    std::unique_lock guard(lock_);
    finished_.wait(guard, [this] { return working_ == 0; });
    work_ = nullptr;
    if (std::exception_ptr failure = std::exchange(failure_, nullptr)) std::rethrow_exception(failure);
}

void WorkerPool::HelperLoop() {
    const bool ownTable = TakeOwnDescriptorTable();
    std::uint64_t seen = 0;
    std::unique_lock guard(lock_);
    ownTables_ = ownTables_ && ownTable;
    ++started_;
    finished_.notify_all();
    for (;;) {
        wake_.wait(guard, [&] { return stop_ || generation_ != seen; });
        if (stop_) return;
        seen = generation_;
        guard.unlock();
        RunBlocks();
        guard.lock();
        if (--working_ == 0) finished_.notify_one();
    }
}

void WorkerPool::RunBlocks() {
    // work_, count_ and block_ were set under lock_ before this run began and stay until it ends.
    try {
        for (std::size_t begin; (begin = next_.fetch_add(block_)) < count_;)
            (*work_)(begin, std::min(begin + block_, count_));
    } catch (...) {
        next_ = count_;  // the others stop after their current block
        const std::lock_guard guard(lock_);
        if (!failure_) failure_ = std::current_exception();
    }
}

}  // namespace brx
