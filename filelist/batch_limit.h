#pragma once
// How many found files a search gathers before it hands them on. Adding a batch holds the
// caller's thread (the window's) away from its messages, so a batch should be added within
// a budget of time; and every batch wakes the pool of threads that probes it, so batches
// should be large where files are added fast. The limit doubles while batches are added well
// within the budget and drops to what would have fit it after one that was not.
#include <chrono>
#include <cstddef>

namespace brx {

class BatchLimit {
public:
    static constexpr std::size_t kFirst = 512;
    // Below this, the probes of a batch would not run in parallel even on a network folder.
    static constexpr std::size_t kLeast = 64;
    // Past this, fewer wake-ups gain little, and a batch's probes take room beside the list.
    static constexpr std::size_t kMost = 16384;
    // Half the time within which the window's messages should run again.
    static constexpr std::chrono::milliseconds kBudget{25};

    std::size_t Limit() const { return limit_; }
    // A batch of size files was handed on and added in took.
    void Took(std::size_t size, std::chrono::nanoseconds took);

private:
    std::size_t limit_ = kFirst;
};

}  // namespace brx
