#include "filelist/brx_files.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "platform/user_interface.h"

namespace brx {

std::size_t TBrxFiles::Add(const TBrxFile& file) {
    items_.push_back(file);
    return items_.size() - 1;
}

std::size_t TBrxFiles::Add(bool busy, std::string dir, std::string baseName,
                           std::string extension, std::uint64_t size, std::uint32_t attributes,
                           FILETIME created, FILETIME accessed, FILETIME written) {
    items_.push_back(TBrxFile{busy, std::move(dir), std::move(baseName), std::move(extension),
                              size, attributes, created, accessed, written});
    return items_.size() - 1;
}

void TBrxFiles::Delete(std::size_t index) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index)); }

void TBrxFiles::DeleteMany(std::vector<std::size_t> indices) {
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    // One compaction pass instead of one erase (and shift of the tail) per entry.
    std::size_t write = 0, next = 0;
    for (std::size_t read = 0; read < items_.size(); ++read) {
        if (next < indices.size() && indices[next] == read) {
            ++next;
            continue;
        }
        if (write != read) items_[write] = std::move(items_[read]);
        ++write;
    }
    items_.resize(write);
}

void TBrxFiles::Move(std::size_t from, std::size_t to) {
    auto first = items_.begin();
    if (from < to)
        std::rotate(first + static_cast<std::ptrdiff_t>(from), first + static_cast<std::ptrdiff_t>(from) + 1,
                    first + static_cast<std::ptrdiff_t>(to) + 1);
    else if (to < from)
        std::rotate(first + static_cast<std::ptrdiff_t>(to), first + static_cast<std::ptrdiff_t>(from),
                    first + static_cast<std::ptrdiff_t>(from) + 1);
}

namespace {

template <typename T>
int Compare(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Sorted runs are made by insertion before the first strictly greater entry, then merged
// with ties taken from the left run: together exactly the order of one insertion sort
// over the whole list.
constexpr std::size_t kRunLength = 20;
// Pending messages run once per this many entries placed, as the insertion sort did.
constexpr std::size_t kEntriesPerYield = 20;

}  // namespace

bool LessByKey(const TBrxFile& a, const TBrxFile& b, TSortKey key) {
    int c = 0;
    switch (key) {
        // std::string compares as unsigned bytes; a prefix sorts first.
        case skDir: c = a.Dir.compare(b.Dir); break;
        case skBaseName: c = a.BaseName.compare(b.BaseName); break;
        case skExtension: c = a.Extension.compare(b.Extension); break;
        case skSize: c = Compare(a.Size, b.Size); break;
        case skAttributes:
            c = Compare(static_cast<std::int32_t>(a.Attributes), static_cast<std::int32_t>(b.Attributes));
            break;
        case skCreated: c = Compare(a.Created, b.Created); break;
        case skAccessed: c = Compare(a.Accessed, b.Accessed); break;
        case skWritten: c = Compare(a.Written, b.Written); break;
    }
    return c < 0;
}

void TBrxFiles::Sort(TSortKey key, UserInterface* ui) {
    const std::size_t n = items_.size();
    if (n < 2) return;

    std::size_t placed = 0;
    auto entryPlaced = [&] {
        if (++placed % kEntriesPerYield == 0 && ui) ui->ProcessPendingMessages();
    };
    auto less = [&](std::size_t a, std::size_t b) { return LessByKey(items_[a], items_[b], key); };

    // Indices are sorted, not the entries: each entry is moved once at the end.
    std::vector<std::size_t> order(n), merged(n);
    std::iota(order.begin(), order.end(), std::size_t{0});

    for (std::size_t start = 0; start < n; start += kRunLength) {
        const auto runBegin = order.begin() + static_cast<std::ptrdiff_t>(start);
        const auto runEnd = order.begin() + static_cast<std::ptrdiff_t>(std::min(n, start + kRunLength));
        for (auto it = runBegin + 1; it < runEnd; ++it) {
            auto at = std::upper_bound(runBegin, it, *it, less);
            std::rotate(at, it, it + 1);
            entryPlaced();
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
                entryPlaced();
            }
        }
        order.swap(merged);
    }

    std::vector<TBrxFile> sorted;
    sorted.reserve(n);
    for (std::size_t index : order) sorted.push_back(std::move(items_[index]));
    items_.swap(sorted);
}

}  // namespace brx
