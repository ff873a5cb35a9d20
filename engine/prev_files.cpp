// The preview record and the preview list.
#include <algorithm>
#include <bit>
#include <numeric>

#include "engine/preview.h"

namespace brx {

std::string TBrxPrevFile::FileName() const { return JoinFileName(BaseName, Extension); }

std::string TBrxPrevFile::NewPath() const { return JoinPath(Dir, FileName()); }

// The index must be below Count(), as nothing checks it; every later record moves down one
// position.
void TBrxPrevFiles::Delete(std::size_t index) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

void TBrxPrevFiles::DeleteMany(std::vector<std::size_t> indices) {
    std::vector<bool> drop(items_.size());
    for (std::size_t index : indices)
        if (index < drop.size()) drop[index] = true;
    // remove_if tests each record while it still stands at its original position.
    const TBrxPrevFile* first = items_.data();
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [&](const TBrxPrevFile& r) { return drop[static_cast<std::size_t>(&r - first)]; }),
                 items_.end());
}

bool TBrxPrevFiles::Contains(const TBrxPrevFile& record) const {
    return std::any_of(items_.begin(), items_.end(), [&](const TBrxPrevFile& r) {
        // Joined names are built only when Dir matches but the parts differ: "a" with "b.c" and
        // "a.b" with "c" both give "a.b.c".
        return r.Dir == record.Dir &&
               ((r.BaseName == record.BaseName && r.Extension == record.Extension) ||
                r.FileName() == record.FileName());
    });
}

bool LessByKey(const TBrxPrevFile& a, const TBrxPrevFile& b, TPrevSortKey key) {
    switch (key) {
        case psIndex: return a.Index < b.Index;
        // std::string compares as unsigned bytes; a prefix sorts first.
        case psDir: return a.Dir < b.Dir;
        case psBaseName: return a.BaseName < b.BaseName;
        case psExtension: return a.Extension < b.Extension;
        case psSize: return a.Size < b.Size;
        case psAttributes:
            return static_cast<std::int32_t>(a.Attributes) < static_cast<std::int32_t>(b.Attributes);
        case psCreated: return a.Created < b.Created;
        case psAccessed: return a.Accessed < b.Accessed;
        case psWritten: return a.Written < b.Written;
    }
    return false;
}

void TBrxPrevFiles::Sort(TPrevSortKey key, UserInterface& ui) {
    const std::size_t n = items_.size();
    if (n < 2) return;
    // About n log2 n comparisons in all: one yield per 20 log2 n of them lets pending messages
    // run about n / 20 times, as often as an insertion sort yielding every 20 records would.
    const std::size_t comparisonsPerYield = 20 * static_cast<std::size_t>(std::bit_width(n));
    std::size_t comparisons = 0;
    // Positions are sorted, not the records: a failure in between leaves the list intact,
    // and each record moves once at the end.
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (++comparisons % comparisonsPerYield == 0) ui.ProcessPendingMessages();
        return LessByKey(items_[a], items_[b], key);
    });
    std::vector<TBrxPrevFile> sorted;
    sorted.reserve(n);
    for (std::uint32_t position : order) sorted.push_back(std::move(items_[position]));
    items_.swap(sorted);
}

}  // namespace brx
