#pragma once
// --show-list: the file list as tab-separated lines, one per entry in list order.
#include <ostream>

#include "filelist/brx_files.h"

namespace brx::cli {

// Header "index path busy size attrib created accessed written", then one line per entry.
void WriteListTsv(std::ostream& out, const TBrxFiles& files);

}  // namespace brx::cli
