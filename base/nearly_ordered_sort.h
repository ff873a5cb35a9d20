#pragma once
// Sorting what usually comes nearly in order already: many file systems list a folder in the
// order its names were made (tmpfs the newest first), and folders are often filled in name
// order. Such a listing is a few ordered runs, forwards or backwards: merging them costs a
// pass or two over the items instead of a whole sort.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace brx {

// Sorts items by before (a strict weak order), as std::sort would (equal items in no
// particular order).
template <typename T, typename Allocator, typename Before>
void SortNearlyOrdered(std::vector<T, Allocator>& items, const Before& before) {
    constexpr std::size_t kMostRuns = 64;  // more are sorted whole
    const auto runStarts = [&] {
        std::vector<std::size_t> starts{0};
        for (std::size_t i = 1; i < items.size() && starts.size() <= kMostRuns; ++i)
            if (before(items[i], items[i - 1])) starts.push_back(i);
        return starts;
    };
    std::vector<std::size_t> starts = runStarts();
    if (starts.size() > kMostRuns) {
        std::reverse(items.begin(), items.end());
        starts = runStarts();
    }
    if (starts.size() > kMostRuns) {
        std::sort(items.begin(), items.end(), before);
        return;
    }
    starts.push_back(items.size());
    while (starts.size() > 2) {  // neighbouring runs merge pairwise until one is left
        std::vector<std::size_t> merged;
        std::size_t r = 0;
        for (; r + 2 < starts.size(); r += 2) {
            std::inplace_merge(items.begin() + starts[r], items.begin() + starts[r + 1], items.begin() + starts[r + 2],
                               before);
            merged.push_back(starts[r]);
        }
        for (; r < starts.size(); ++r) merged.push_back(starts[r]);
        starts = std::move(merged);
    }
}

}  // namespace brx
