#pragma once
// The first entry of each file in a list, found by the file's identity: a list may name one
// file twice (the same path twice, hard links). Worked out for the whole list at once, before
// the preview's loop: a pass that prefetches its table's slots a few entries ahead waits on
// memory far less than one lookup per record between the loop's other work. Only the later
// entries of a file are kept, so the loop holds next to nothing.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "filelist/brx_files.h"

namespace brx {

class FirstEntries {
public:
    explicit FirstEntries(const TBrxFiles& files);

    // The position of the first entry of the list that names the same file as the entry at
    // position (whose identity must be known); position itself when it is the first.
    std::size_t FirstOf(std::size_t position) const;

private:
    // (position, first) of every entry that is not its file's first, ascending by position.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> later_;
};

}  // namespace brx
