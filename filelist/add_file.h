#pragma once
// AddFile: the one way an entry is made. Splits the full path into Dir, BaseName and
// Extension, probes the file without ever blocking, and appends the entry. A path without
// a directory part, a missing path, a directory, FIFO, socket or device adds nothing.
#include <string>

#include "filelist/brx_files.h"

namespace brx {

// Returns true when an entry was added (busy or not).
bool AddFile(TBrxFiles& files, const std::string& fullPath);

// The split of step one: false when the path has no directory part (no '/').
bool SplitFullPath(const std::string& fullPath, std::string& dir, std::string& baseName,
                   std::string& extension);

}  // namespace brx
