#pragma once
// Ordering and thinning out the two lists of the system, the file list and the preview list,
// in one way: one set of sort keys, one comparison, one stable sort, one removal.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <utility>
#include <vector>

#include "base/natural_order.h"
#include "platform/user_interface.h"

namespace brx {

// The sort keys; each compares one field of the entries (or records).
enum TSortKey {
    skDir = 0,         // byte by byte as unsigned bytes, case-sensitive; a prefix sorts first
    skBaseName = 1,
    skExtension = 2,
    skSize = 3,        // unsigned
    skAttributes = 4,  // signed 32-bit
    skCreated = 5,     // unsigned 64-bit
    skAccessed = 6,
    skWritten = 7,
    skIndex = 8,  // the entry's position when the preview was built: preview records only
};

// The comparison of the sorts: true when a is strictly smaller than b under key. Entries
// without an Index are all equal under skIndex. With NameOrder::Natural the three name keys
// compare numbers in them by value (base/natural_order.h), case-sensitive as the bytes are.
template <typename Entry>
bool LessByKey(const Entry& a, const Entry& b, TSortKey key, NameOrder order = NameOrder::Bytes) {
    const auto names = [order](std::string_view x, std::string_view y) {
        // std::string compares as unsigned bytes; a prefix sorts first.
        return order == NameOrder::Natural ? NaturallyBefore(x, y, false) : x < y;
    };
    switch (key) {
        case skDir: return names(a.Dir, b.Dir);
        case skBaseName: return names(a.BaseName, b.BaseName);
        case skExtension: return names(a.Extension, b.Extension);
        case skSize: return a.Size < b.Size;
        case skAttributes: return static_cast<std::int32_t>(a.Attributes) < static_cast<std::int32_t>(b.Attributes);
        case skCreated: return a.Created < b.Created;
        case skAccessed: return a.Accessed < b.Accessed;
        case skWritten: return a.Written < b.Written;
        case skIndex:
            if constexpr (requires { a.Index; })
                return a.Index < b.Index;
            else
                return false;
    }
    return false;
}

// Sorts items stably and ascending by key (descending: largest first, ties still in their
// order): exactly the order of an insertion sort that moves each item before the first
// strictly greater (smaller) one, in O(n log n). Sorted runs are made by
// insertion, then merged with ties taken from the left run. Lets pending messages run (ui
// may be null) once per 20 items placed; the list must not change meanwhile. Positions
// are sorted, not the items, which move only at the end.
template <typename Entry, typename Allocator>
void StableSortByKey(std::vector<Entry, Allocator>& items, TSortKey key, UserInterface* ui,
                     NameOrder names = NameOrder::Bytes, bool descending = false) {
    constexpr std::size_t kRunLength = 20;
    constexpr std::size_t kPlacedPerYield = 20;
    const std::size_t n = items.size();
    if (n < 2) return;
    // Already in order (the preview is, for the renaming): nothing would move.
    const auto before = [key, names, descending](const Entry& a, const Entry& b) {
        return descending ? LessByKey(b, a, key, names) : LessByKey(a, b, key, names);
    };
    if (std::is_sorted(items.begin(), items.end(), before)) return;

    std::size_t placed = 0;
    auto itemPlaced = [&] {
        if (++placed % kPlacedPerYield == 0 && ui) ui->ProcessPendingMessages();
    };
    auto less = [&](std::size_t a, std::size_t b) { return before(items[a], items[b]); };

    std::vector<std::size_t> order(n), merged(n);
    std::iota(order.begin(), order.end(), std::size_t{0});

    for (std::size_t start = 0; start < n; start += kRunLength) {
        const auto runBegin = order.begin() + static_cast<std::ptrdiff_t>(start);
        const auto runEnd = order.begin() + static_cast<std::ptrdiff_t>(std::min(n, start + kRunLength));
        for (auto it = runBegin + 1; it < runEnd; ++it) {
            auto at = std::upper_bound(runBegin, it, *it, less);
            std::rotate(at, it, it + 1);
            itemPlaced();
        }
    }

    for (std::size_t width = kRunLength; width < n; width *= 2) {
        std::size_t out = 0;
        for (std::size_t left = 0; left < n; left += 2 * width) {
            std::size_t l = left, lEnd = std::min(n, left + width);
            std::size_t r = lEnd, rEnd = std::min(n, left + 2 * width);
            while (l < lEnd || r < rEnd) {
                const bool takeRight = l == lEnd || (r < rEnd && less(order[r], order[l]));
                merged[out++] = takeRight ? order[r++] : order[l++];
                itemPlaced();
            }
        }
        order.swap(merged);
    }

    // The items go to their places cycle by cycle, by swaps: every item stays whole while
    // pending messages run, and a long list is not held twice.
    std::vector<bool> placedHere(n);
    for (std::size_t start = 0; start < n; ++start) {
        if (placedHere[start]) continue;
        for (std::size_t at = start; !placedHere[at];) {
            placedHere[at] = true;
            const std::size_t from = order[at];
            if (from == start) break;  // items[at] holds the item of start already
            std::swap(items[at], items[from]);
            itemPlaced();
            at = from;
        }
    }
}

// Removes the items at the given positions (any order; duplicates and positions past the
// end are ignored) in one compaction pass.
template <typename Entry, typename Allocator>
void DeleteMany(std::vector<Entry, Allocator>& items, const std::vector<std::size_t>& positions) {
    std::vector<bool> drop(items.size());
    for (std::size_t position : positions)
        if (position < drop.size()) drop[position] = true;
    std::size_t write = 0;
    for (std::size_t read = 0; read < items.size(); ++read) {
        if (drop[read]) continue;
        if (write != read) items[write] = std::move(items[read]);
        ++write;
    }
    items.resize(write);
}

// Puts the items in the order order gives: the item at order[k] comes to position k (order is
// a permutation of the positions).
template <typename Entry, typename Allocator>
void ApplyOrder(std::vector<Entry, Allocator>& items, const std::vector<std::size_t>& order) {
    std::vector<Entry, Allocator> ordered(items.get_allocator());
    ordered.reserve(items.size());
    for (std::size_t from : order) ordered.push_back(std::move(items[from]));
    items = std::move(ordered);
}

}  // namespace brx
