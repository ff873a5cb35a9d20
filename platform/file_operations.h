#pragma once
// File operations the renaming uses. None of them ever replaces an existing file.
#include <string>

#include "platform/error.h"
#include "platform/filetime.h"

namespace brx {

// Moves or renames; fails when anything exists at newPath. renameat2(RENAME_NOREPLACE);
// where refused, link()+unlink() on one file system, copy + remove across file systems
// (mode and times kept).
OpResult MoveFileNoReplace(const std::string& oldPath, const std::string& newPath);

// Renames within one file system only, never replacing: renameat2(RENAME_NOREPLACE), or
// link()+unlink() where the file system refuses that flag. Never copies (EXDEV fails).
OpResult RenameNoReplace(const std::string& oldPath, const std::string& newPath);

// Copies into a new file (O_EXCL), keeping mode and times; a partial copy is removed.
OpResult CopyFileNoReplace(const std::string& oldPath, const std::string& newPath);

// The three times of one file. Linux cannot set a birth time: when setCreated is true the
// access and write times are still set, and the result says "not supported" for creation.
struct SetTimesResult {
    OpResult times;     // access and write times
    bool createdSet = false;  // always false on Linux
};
SetTimesResult SetFileTimes(const std::string& path, FILETIME created, FILETIME accessed,
                            FILETIME written, bool setCreated);

// The temporary directory: $TMPDIR, else /tmp. No final '/'.
std::string TempDirectory();

}  // namespace brx
