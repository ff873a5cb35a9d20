#include "engine/new_path_index.h"

#include <functional>
#include <string>

namespace brx {

namespace {

std::uint64_t HashPath(std::string_view path) { return std::hash<std::string_view>{}(path); }

// Consumes prefix from text when text starts with it.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    return true;
}

}  // namespace

bool HasNewPath(const TBrxPrevFile& record, std::string_view path) {
    if (!TakePrefix(path, record.Dir)) return false;
    if ((record.Dir.empty() || record.Dir.back() != '/') && !TakePrefix(path, "/")) return false;
    if (!TakePrefix(path, record.BaseName)) return false;
    if (record.Extension.empty()) return path.empty();
    return TakePrefix(path, ".") && path == record.Extension;
}

NewPathIndex::NewPathIndex(const TBrxPrevFiles& records) : records_(records), slots_(1024) {
    for (std::size_t i = 0; i < records.Count(); ++i) Add(i, records.Items(i).NewPath());
}

void NewPathIndex::Add(std::size_t position, std::string_view newPath) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    Insert(HashPath(newPath), static_cast<std::uint32_t>(position));
}

void NewPathIndex::Insert(std::uint64_t hash, std::uint32_t position) {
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
    const std::uint64_t hash = HashPath(path);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask; slots_[at].positionPlusOne != 0; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.hash == hash && HasNewPath(records_.Items(slot.positionPlusOne - 1), path)) return true;
    }
    return false;
}

}  // namespace brx
