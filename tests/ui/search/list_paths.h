#pragma once
// The full paths of a list's entries, in list order: what the dialogs' tests compare.
#include <string>
#include <vector>

#include "filelist/brx_files.h"

namespace brx::test {

inline std::vector<std::string> Listed(const TBrxFiles& files) {
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < files.Count(); ++i) paths.push_back(files.Items(i).FullPath());
    return paths;
}

}  // namespace brx::test
