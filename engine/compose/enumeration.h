#pragma once
// The enumeration number of a file: Start, then Step more for each file before it, in the
// whole list or, with numbering per folder, among the files of its own folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "filelist/brx_file.h"
#include "options/options_record.h"

namespace brx {

// The number of the file with ordinal files before it: Start + ordinal * Step, wrapping like
// the 32-bit counter it is.
std::int32_t EnumerationNumber(const TOptionsRecord& options, std::size_t ordinal);

// Counts the entries of each folder, in the order they are given.
class FolderOrdinals {
public:
    // How many entries of the entry's folder came before it.
    std::size_t Next(const TBrxFile& entry);

private:
    // Keyed by the folder's one shared copy: equal folders share it.
    std::unordered_map<const std::string*, std::size_t> counts_;
};

}  // namespace brx
