#include "engine/first_entries.h"

namespace brx {

FirstEntries::FirstEntries(const TBrxFiles& files) : files_(files) {
    std::size_t slots = 64;
    while (slots < files.Count() * 2) slots *= 2;
    slots_.assign(slots, 0);
}

std::size_t FirstEntries::FirstOf(std::size_t position) {
    const FileIdentity& identity = files_.Items(position).Identity;
    const std::size_t mask = slots_.size() - 1;
    // Inodes of one folder are often consecutive: the hash is mixed before it picks a slot.
    std::uint64_t hash = FileIdentityHash{}(identity) * 0x9E3779B97F4A7C15ULL;
    std::size_t at = static_cast<std::size_t>(hash ^ (hash >> 32)) & mask;
    for (; slots_[at] != 0; at = (at + 1) & mask)
        if (files_.Items(slots_[at] - 1).Identity == identity) return slots_[at] - 1;
    slots_[at] = static_cast<std::uint32_t>(position + 1);
    return position;
}

}  // namespace brx
