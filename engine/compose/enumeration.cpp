/*
 * Numbers files by unsigned arithmetic, where overflow wraps instead of being undefined: Start 10,
 * Step 5, ordinal 3 gives 25.
 */
#include "engine/compose/enumeration.h"

namespace brx {

std::int32_t EnumerationNumber(const TOptionsRecord& options, std::size_t ordinal) {
    const std::uint32_t number =
        static_cast<std::uint32_t>(options.Start) + static_cast<std::uint32_t>(ordinal) * std::uint32_t{options.Step};
    return static_cast<std::int32_t>(number);
}

// A folder's first entry gets 0.
std::size_t FolderOrdinals::Next(const TBrxFile& entry) { return counts_[&entry.Dir.str()]++; }

}  // namespace brx
