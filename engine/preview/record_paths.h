#pragma once
// The old path of an entry and the new path of a preview record, written into a string the
// caller keeps: a loop over a million records forms them without allocating. They are the
// paths TBrxFile::FullPath and TBrxPrevFile::NewPath form.
#include <string>

#include "engine/preview/preview.h"
#include "filelist/brx_file.h"

namespace brx {

inline void AssignFullPath(std::string& out, const TBrxFile& entry) {
    AssignPath(out, entry.Dir, entry.BaseName, entry.Extension);
}

inline void AssignNewPath(std::string& out, const TBrxPrevFile& record) {
    AssignPath(out, record.Dir, record.BaseName, record.Extension);
}

}  // namespace brx
