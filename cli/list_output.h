#pragma once
// --show-list: the file list as tab-separated lines, one per entry in list order.
#include <string>

#include "filelist/brx_files.h"

namespace brx::cli {

// Header "index path busy size attrib created accessed written", then one line per entry.
std::string FormatListTsv(const TBrxFiles& files);

}  // namespace brx::cli
