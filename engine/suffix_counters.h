#pragma once
// The next "#n" to try for each (Dir, base name, Extension) of one preview build, without a
// copy of the triple: each slot names the record that first took a suffix for it, whose base
// name is the triple's up to the '#' the suffix added (the digits after it hold none).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/position_table.h"
#include "engine/preview.h"

namespace brx {

class SuffixCounters {
public:
    // records is the list the build appends to; it must keep every record named by Next.
    explicit SuffixCounters(const TBrxPrevFiles& records) : records_(records) {}

    // The counter of record's triple (1 when new), record's base name still without its
    // suffix. A new triple is remembered as the record that will be at position, with its
    // suffix, once a later call looks. The reference lasts until the next call.
    std::uint64_t& Next(const TBrxPrevFile& record, std::size_t position);

    // Asks for the slot Next reads for the triple (dir, baseName, extension), ahead of it.
    void Prefetch(std::string_view dir, std::string_view baseName, std::string_view extension);

private:
    std::uint32_t Hash(std::string_view dir, std::string_view baseName, std::string_view extension);
    bool SameTriple(const TBrxPrevFile& suffixed, const TBrxPrevFile& record) const;

    const TBrxPrevFiles& records_;
    PositionTable<std::uint64_t> table_;  // sixteen bytes a slot: the payload is the next n
    std::string key_;  // reused from call to call
};

}  // namespace brx
