#pragma once
// Times and attributes set on the file that stands at a path itself, never through a
// symbolic link standing there now: undo and recovery act on a journal's paths, where
// someone may have put a link to another file since the run.
#include <cstdint>
#include <string>

#include "platform/error.h"
#include "platform/file_operations.h"
#include "platform/filetime.h"

namespace brx {

// SetFileTimes and SetFileAttributes of the file at path; a symbolic link there is refused
// and left as it is.
SetTimesResult SetFileTimesNoFollow(const std::string& path, FILETIME created, FILETIME accessed, FILETIME written,
                                    bool setCreated);
OpResult SetFileAttributesNoFollow(const std::string& path, std::uint32_t attributes);

// True when a symbolic link stands at path (its final name; the link is not followed).
bool IsSymbolicLink(const std::string& path);

}  // namespace brx
