#pragma once
// Positions of preview records found by a 32-bit hash of what the caller keys them by: open
// addressing with linear probing, at most two thirds full (a million records take 12 MB,
// not the 16 a power of two would). The caller keeps the keys (in the records) and tells a
// match from a mere equal hash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/large_tables.h"

namespace brx {

struct NoPayload {};

template <typename Payload = NoPayload>
class PositionTable {
public:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t positionPlusOne = 0;  // 0: empty
        [[no_unique_address]] Payload payload{};
    };

    // Sized once for about expected positions; with none, the first Insert sizes it.
    explicit PositionTable(std::size_t expected = 0) {
        if (expected > 0) slots_.resize(SlotsFor(expected));
    }

    // The slot of the first position of this hash that matches(position) accepts; null when none.
    template <typename Matches>
    const Slot* Find(std::uint32_t hash, const Matches& matches) const {
        if (slots_.empty()) return nullptr;
        for (std::size_t at = Home(hash); slots_[at].positionPlusOne != 0; at = After(at)) {
            const Slot& slot = slots_[at];
            if (slot.hash == hash && matches(std::size_t{slot.positionPlusOne - 1})) return &slot;
        }
        return nullptr;
    }
    template <typename Matches>
    Slot* Find(std::uint32_t hash, const Matches& matches) {
        return const_cast<Slot*>(std::as_const(*this).Find(hash, matches));
    }

    bool Empty() const { return used_ == 0; }
    // Asks for the slot a Find or Insert of hash reads first, ahead of it.
    void Prefetch(std::uint32_t hash) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[Home(hash)]);
    }

    // Adds position under hash (an equal one already there stays); its slot.
    Slot& Insert(std::uint32_t hash, std::size_t position) {
        if ((used_ + 1) * 3 > slots_.size() * 2) Grow();
        ++used_;
        Slot& slot = Place(hash);
        slot = Slot{hash, static_cast<std::uint32_t>(position + 1), {}};
        return slot;
    }

    static std::uint32_t HashOf(std::string_view text) {
        const std::uint64_t hash = std::hash<std::string_view>{}(text);
        return static_cast<std::uint32_t>(hash ^ (hash >> 32));
    }

private:
    using Slots = std::vector<Slot, LargeTableAllocator<Slot>>;

    static std::size_t SlotsFor(std::size_t count) { return std::max<std::size_t>(1024, count + count / 2 + 1); }
    // The hash scaled onto the slots: any table size works, not only powers of two.
    std::size_t Home(std::uint32_t hash) const {
        return static_cast<std::size_t>((std::uint64_t{hash} * slots_.size()) >> 32);
    }
    std::size_t After(std::size_t at) const { return at + 1 == slots_.size() ? 0 : at + 1; }
    Slot& Place(std::uint32_t hash) {  // the first empty slot of hash's probe
        std::size_t at = Home(hash);
        while (slots_[at].positionPlusOne != 0) at = After(at);
        return slots_[at];
    }
    void Grow() {
        Slots old(slots_.empty() ? SlotsFor(0) : slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& slot : old)
            if (slot.positionPlusOne != 0) Place(slot.hash) = slot;
    }

    Slots slots_;
    std::size_t used_ = 0;
};

}  // namespace brx
