#include "engine/new_path_index.h"

#include <functional>
#include <string>

namespace brx {

namespace {

std::uint32_t HashPath(std::string_view path) {
    const std::uint64_t hash = std::hash<std::string_view>{}(path);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

// The table that keeps count entries at most half full.
std::size_t SlotsFor(std::size_t count) {
    std::size_t slots = 1024;
    while (slots < count * 2) slots *= 2;
    return slots;
}

}  // namespace

bool HasNewPath(const TBrxPrevFile& record, std::string_view path) {
    return HasPath(record.Dir, record.BaseName, record.Extension, path);
}

NewPathIndex::NewPathIndex(const TBrxPrevFiles& records, std::size_t toAdd)
    : records_(records), slots_(SlotsFor(records.Count() + toAdd)) {
    for (std::size_t i = 0; i < records.Count(); ++i) Add(i, records.Items(i).NewPath());
}

void NewPathIndex::Add(std::size_t position, std::string_view newPath) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    Insert(HashPath(newPath), static_cast<std::uint32_t>(position));
}

void NewPathIndex::Insert(std::uint32_t hash, std::uint32_t position) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at].positionPlusOne != 0) at = (at + 1) & mask;
    slots_[at] = Slot{hash, position + 1};
    ++used_;
}

void NewPathIndex::Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    used_ = 0;
    for (const Slot& slot : old)
        if (slot.positionPlusOne != 0) Insert(slot.hash, slot.positionPlusOne - 1);
}

bool NewPathIndex::Contains(std::string_view path) const {
    const std::uint32_t hash = HashPath(path);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask; slots_[at].positionPlusOne != 0; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.hash == hash && HasNewPath(records_.Items(slot.positionPlusOne - 1), path)) return true;
    }
    return false;
}

}  // namespace brx
