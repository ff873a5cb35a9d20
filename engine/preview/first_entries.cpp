#include "engine/preview/first_entries.h"

#include "platform/large_tables.h"

#include <algorithm>

namespace brx {

namespace {

// A slot of the pass's table: a tag of the hash beside the position tells most other files
// apart without reading their entries.
struct Slot {
    std::uint32_t positionPlusOne = 0;  // 0 empty
    std::uint32_t tag = 0;
};

// Inodes of one folder are often consecutive: the hash is mixed before it picks a slot.
std::uint64_t MixedHash(const FileIdentity& identity) {
    return FileIdentityHash{}(identity) * 0x9E3779B97F4A7C15ULL;
}

std::size_t SlotOf(std::uint64_t hash, std::size_t mask) { return static_cast<std::size_t>(hash ^ (hash >> 32)) & mask; }

// How many entries ahead the pass asks for a slot: enough for the slot to arrive meanwhile.
constexpr std::size_t kAhead = 16;

}  // namespace

FirstEntries::FirstEntries(const TBrxFiles& files) {
    const std::size_t count = files.Count();
    std::size_t size = 64;
    while (size < count * 2) size *= 2;
    std::vector<Slot, LargeTableAllocator<Slot>> slots(size);  // only while the pass runs
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            const FileIdentity& ahead = files.Items(i + kAhead).Identity;
            if (ahead.Known()) __builtin_prefetch(&slots[SlotOf(MixedHash(ahead), mask)]);
        }
        const FileIdentity& identity = files.Items(i).Identity;
        if (!identity.Known()) continue;
        const std::uint64_t hash = MixedHash(identity);
        const auto tag = static_cast<std::uint32_t>(hash >> 32);
        std::size_t at = SlotOf(hash, mask);
        for (; slots[at].positionPlusOne != 0; at = (at + 1) & mask) {
            const std::size_t other = slots[at].positionPlusOne - 1;
            if (slots[at].tag == tag && files.Items(other).Identity == identity) break;
        }
        if (slots[at].positionPlusOne != 0)
            later_.emplace_back(static_cast<std::uint32_t>(i), slots[at].positionPlusOne - 1);
        else
            slots[at] = Slot{static_cast<std::uint32_t>(i + 1), tag};
    }
    later_.shrink_to_fit();
}

std::size_t FirstEntries::FirstOf(std::size_t position) const {
    const auto found = std::lower_bound(later_.begin(), later_.end(), position,
                                        [](const auto& later, std::size_t p) { return later.first < p; });
    return found != later_.end() && found->first == position ? found->second : position;
}

}  // namespace brx
