#pragma once
// File operations the renaming uses. None of them ever replaces an existing file.
#include <string>
#include <string_view>

#include "platform/error.h"
#include "platform/filetime.h"

namespace brx {

// A copy is written under "<folder>/.brx-copy-<pid>-XXXXXX" (pid the process copying) until it is whole.
inline constexpr std::string_view kCopyTemporaryPrefix = "/.brx-copy-";
// A file moved onto another file system is set aside as "<its folder>/.brx-moved-<pid>-<n>"
// once its copy is in place, until it is removed.
inline constexpr std::string_view kMovedAsidePrefix = "/.brx-moved-";

// Moves or renames; fails when anything exists at newPath. Within one file system it
// renames as RenameNoReplace does. Across file systems a regular file is copied as
// CopyFileNoReplace does, then its old name is set aside under a private name, checked to
// be still the very file that was copied, unchanged, and only then removed: otherwise it
// gets its name back, both are kept, and the result is ok with a shortfall that says so. A
// shortfall also names what of the file could not be kept.
OpResult MoveFileNoReplace(const std::string& oldPath, const std::string& newPath);

// Renames within one file system only, never replacing (platform/rename_without_replacing.h
// tells how on file systems without an atomic way). Never copies (EXDEV fails).
OpResult RenameNoReplace(const std::string& oldPath, const std::string& newPath);

// Copies a regular file to newPath, which must be free, keeping mode, times, owner and
// group, access control list and extended attributes (platform/copy_metadata.h). The copy
// is written under a temporary name (0600) in the target folder, flushed to disk and then
// renamed into place without replacing: nothing partial ever stands under newPath. What
// could not be kept (owner without the right to give files away, attributes or a list the
// target file system refuses) makes the result ok with a shortfall naming it; a permission
// never ends wider than the source's.
OpResult CopyFileNoReplace(const std::string& oldPath, const std::string& newPath);

// The three times of one file. Linux cannot set a birth time: when setCreated is true the
// access and write times are still set, and the result says "not supported" for creation.
struct [[nodiscard]] SetTimesResult {
    OpResult times;     // access and write times
    bool createdSet = false;  // always false on Linux
    // times failed, yet the file's times were changed (to what the file system could hold)
    // and could not be put back
    bool changed = false;
};
SetTimesResult SetFileTimes(const std::string& path, FILETIME created, FILETIME accessed,
                            FILETIME written, bool setCreated);

// The temporary directory: $TMPDIR, else /tmp. No final '/'.
std::string TempDirectory();

}  // namespace brx
