#pragma once
// The moments the files of a list were taken, for the grids' "Taken" column: read once per
// file on the worker pool when the column is shown or sorted by, and kept by path, so that
// sorting, adding and removing entries keep what was read.
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "filelist/brx_files.h"
#include "metadata/file_tags.h"
#include "platform/user_interface.h"

namespace brx {

class TakenTimes {
public:
    // Reads the taken time of every entry of files not read before, with the progress
    // "Brixtol is reading the files' tags".
    void ReadMissing(const TBrxFiles& files, UserInterface& ui);
    // The entry's taken time; null when it has none or was not read.
    const TakenTime* Of(const TBrxFile& entry) const;

private:
    std::unordered_map<std::string, std::optional<TakenTime>> known_;
};

// The positions 0..n-1 of times in the order of their taken time, ascending or descending,
// those without one (null) last either way; equal times keep their order.
std::vector<std::size_t> TakenOrder(const std::vector<const TakenTime*>& times, bool descending);

}  // namespace brx
