#pragma once
// What adding a file to a list and the preview's busy test need to know of one path.
// Never blocks: only regular files are opened, always with O_NONBLOCK.
#include <cstdint>
#include <string>

#include "platform/filetime.h"

namespace brx {

struct [[nodiscard]] FileProbe {
    enum class Kind { Missing, NotRegular, Regular };
    Kind kind = Kind::Missing;
    bool busy = false;  // a regular file that cannot be opened or exclusively flock'ed
    std::uint64_t size = 0;
    std::uint32_t attributes = 0;
    FILETIME created = 0;  // statx birth time, else the modification time
    FILETIME accessed = 0;
    FILETIME written = 0;
};

// Probes path (symlinks followed). kind Regular and busy false: size, attributes and times
// are filled. Busy files carry zeros, as list entries of busy files do.
FileProbe ProbeFile(const std::string& path);

// The busy test: true when a regular file exists at path but cannot be opened (read-only,
// or read-write when forWriting) or cannot take a non-blocking exclusive flock.
bool IsFileBusy(const std::string& path, bool forWriting);

// True when something that is not a directory exists at path (a dangling symlink counts:
// a new name there would be refused). Errors count as "nothing there".
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// True when path names a regular file (symlinks followed); errors count as "no".
bool IsRegularFile(const std::string& path);
// True when anything exists at path, links followed (a dangling link: false).
bool PathExists(const std::string& path);
// True when a directory entry of any kind has the name path (a dangling link counts).
bool EntryExists(const std::string& path);
// True when path is a real directory, not a symbolic link to one.
bool IsRealDirectory(const std::string& path);

// True when both paths name one file (the same device and inode; final links not followed).
bool IsSameFile(const std::string& a, const std::string& b);

}  // namespace brx
