#pragma once
// The next "#n" to try for each (Dir, base name, Extension) of one preview build, without a
// copy of the triple: each slot names the record that first took a suffix for it, whose base
// name is the triple's up to the '#' the suffix added (the digits after it hold none).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/preview/position_table.h"
#include "engine/preview/preview.h"

namespace brx {

class SuffixCounters {
public:
    // records is the list the build appends to; it must keep every record named by Took.
    explicit SuffixCounters(const TBrxPrevFiles& records) : records_(records) {}

    // The first n to try for record's triple, record's base name still without its suffix:
    // 1 unless the triple is remembered.
    std::uint64_t FirstToTry(const TBrxPrevFile& record);
    // The search that began at FirstToTry's n for that record ended at taken, for the record
    // that will be at position, with its suffix. The next n to try is remembered only where
    // a search from 1 would not find it by itself: the triple is remembered already, the
    // search went past 1, or the record stays out of the new-path index (refused), which
    // would otherwise show its n taken.
    void Took(std::size_t position, std::uint64_t taken, bool indexed);
    // Asks for the slot FirstToTry reads for the triple (dir, baseName, extension), ahead of it.
    void Prefetch(std::string_view dir, std::string_view baseName, std::string_view extension);

private:
    std::uint32_t Hash(std::string_view dir, std::string_view baseName, std::string_view extension);
    bool SameTriple(const TBrxPrevFile& suffixed, const TBrxPrevFile& record) const;

    const TBrxPrevFiles& records_;
    PositionTable<std::uint64_t> table_;  // sixteen bytes a slot: the payload is the next n
    std::string key_;  // reused from call to call
    // Of the last FirstToTry: the triple's hash and its slot (valid until the next Insert).
    std::uint32_t hash_ = 0;
    PositionTable<std::uint64_t>::Slot* known_ = nullptr;
};

}  // namespace brx
