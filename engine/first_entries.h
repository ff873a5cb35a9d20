#pragma once
// The first entry of each file in a list, found by the file's identity: a list may name one
// file twice (the same path twice, hard links). Four bytes a slot, sized once for the list.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "filelist/brx_files.h"

namespace brx {

class FirstEntries {
public:
    explicit FirstEntries(const TBrxFiles& files);

    // The position of the first entry met so far that names the same file as the entry at
    // position (whose identity must be known); position itself when none did.
    std::size_t FirstOf(std::size_t position);

private:
    const TBrxFiles& files_;
    std::vector<std::uint32_t> slots_;  // position + 1, 0 empty; open addressing, a power of two
};

}  // namespace brx
