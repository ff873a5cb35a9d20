/*
 * Keeps the entries in one vector whose order is the list's own, and adds, removes and moves them
 * by position. An index returned by Add holds until a deletion, move or sort shifts the entry, and
 * a reference from Items until the vector reallocates.
 */
#include "filelist/brx_files.h"

#include <algorithm>
#include <utility>

namespace brx {

std::size_t TBrxFiles::Add(const TBrxFile& file) {
    items_.push_back(file);
    return items_.size() - 1;
}

std::size_t TBrxFiles::Add(TBrxFile&& file) {
    items_.push_back(std::move(file));
    return items_.size() - 1;
}

void TBrxFiles::MakeRoomFor(std::size_t count) {
    if (items_.capacity() - items_.size() >= count) return;
    // With 90 entries, room for 100 and 20 to come, this reserves 200, not 110.
    items_.reserve(std::max(items_.size() + count, 2 * items_.capacity()));
}

std::size_t TBrxFiles::Add(bool busy, std::string dir, std::string baseName,
                           std::string extension, std::uint64_t size, std::uint32_t attributes,
                           FILETIME created, FILETIME accessed, FILETIME written) {
    // Entries come folder by folder, mostly of one extension: the last entry's folder and
    // extension are shared without a lookup.
    static const TBrxFile kNone;
    const TBrxFile& last = items_.empty() ? kNone : items_.back();
    // The new entry is complete before push_back can reallocate, so last is still valid while it
    // is read.
    items_.push_back(TBrxFile{SharedText::Of(dir, last.Dir), std::move(baseName),
                              SharedText::Of(extension, last.Extension), size, attributes, busy, created, accessed,
                              written});
    return items_.size() - 1;
}

void TBrxFiles::Delete(std::size_t index) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index)); }

// Both positions must be below Count; equal ones change nothing. From a b c d, Move(0, 2) gives b
// c a d and Move(3, 1) gives a d b c.
void TBrxFiles::Move(std::size_t from, std::size_t to) {
    auto first = items_.begin();
    if (from < to)
        std::rotate(first + static_cast<std::ptrdiff_t>(from), first + static_cast<std::ptrdiff_t>(from) + 1,
                    first + static_cast<std::ptrdiff_t>(to) + 1);
    else if (to < from)
        std::rotate(first + static_cast<std::ptrdiff_t>(to), first + static_cast<std::ptrdiff_t>(from),
                    first + static_cast<std::ptrdiff_t>(from) + 1);
}

}  // namespace brx
