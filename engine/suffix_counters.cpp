/*
 * Hands out, by reference, the next suffix number for a folder, base name and extension, using an
 * open-addressing hash table. Next hashes the triple and walks the slots from there, confirming a
 * match against the record list, since a slot holds a position and no text. An unmatched triple
 * takes a free slot, after Grow if needed.
 */
#include "engine/suffix_counters.h"

#include <functional>

namespace brx {

namespace {

std::string_view View(const auto& text) { return std::string_view(text.data(), text.size()); }

}  // namespace

std::uint32_t SuffixCounters::Hash(const TBrxPrevFile& record) {
    // Base name and extension hold no '/', so the text names one triple only.
    key_.assign(View(record.Dir)).append(1, '/').append(View(record.BaseName)).append(1, '/').append(
        View(record.Extension));
    const std::uint64_t hash = std::hash<std::string_view>{}(key_);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

bool SuffixCounters::SameTriple(const TBrxPrevFile& suffixed, const TBrxPrevFile& record) const {
    // Folders and extensions are shared texts: the same text is the same handle.
    if (suffixed.Dir != record.Dir || suffixed.Extension != record.Extension) return false;
    const std::string_view withSuffix = View(suffixed.BaseName);
    // Cutting at the last '#' keeps one in the name itself: "a#b#1" gives "a#b".
    return withSuffix.substr(0, withSuffix.rfind('#')) == View(record.BaseName);
}

std::uint64_t& SuffixCounters::Next(const TBrxPrevFile& record, std::size_t position) {
    const std::uint32_t hash = Hash(record);
    if (!slots_.empty()) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask; slots_[at].positionPlusOne != 0; at = (at + 1) & mask) {
            Slot& slot = slots_[at];
            if (slot.hash == hash && SameTriple(records_.Items(slot.positionPlusOne - 1), record)) return slot.next;
        }
    }
    // At most half the slots are taken, so every walk meets a free one; with 1024, the 513th
    // triple doubles the table.
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    ++used_;
    Slot& slot = Place(hash);
    // Zero marks a free slot, so position 0 is stored as 1.
    slot = Slot{hash, static_cast<std::uint32_t>(position + 1), 1};
    return slot.next;
}

SuffixCounters::Slot& SuffixCounters::Place(std::uint32_t hash) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at].positionPlusOne != 0) at = (at + 1) & mask;
    return slots_[at];
}

void SuffixCounters::Grow() {
    // Sizes stay powers of two, as the masks require.
    std::vector<Slot> old(slots_.empty() ? 1024 : slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old)
        if (slot.positionPlusOne != 0) Place(slot.hash) = slot;
}

}  // namespace brx
