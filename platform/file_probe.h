#pragma once
// What adding a file to a list and the preview's busy test need to know of one path.
// Never blocks: only regular files are opened, always with O_NONBLOCK.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/filetime.h"

namespace brx {

// Which file a path names: its device and inode, so that "dir/./a", a folder reached
// through a symbolic link and hard links are seen as one file. Inode 0: unknown.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool Known() const { return inode != 0; }
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

struct FileIdentityHash {
    std::size_t operator()(const FileIdentity& id) const noexcept { return id.inode * 31 + id.device; }
};

struct [[nodiscard]] FileProbe {
    enum class Kind { Missing, NotRegular, Regular };
    Kind kind = Kind::Missing;
    bool busy = false;  // a regular file that cannot be opened or exclusively flock'ed
    std::uint64_t size = 0;
    std::uint32_t attributes = 0;
    FILETIME created = 0;  // statx birth time, else the modification time
    FILETIME accessed = 0;
    FILETIME written = 0;
    // Of the path's own directory entry (a final symlink is not followed: renaming moves
    // the link), known for every regular file, busy or not.
    FileIdentity identity;
};

// Probes path (symlinks followed). kind Regular and busy false: size, attributes and times
// are filled. Busy files carry zeros, as list entries of busy files do.
FileProbe ProbeFile(const std::string& path, bool listedAsRegular = false);
// The same for path relative to the open directory dirFd (AT_FDCWD: as ProbeFile): many
// files of one folder are probed without walking the folder's path each time.
// listedAsRegular: a folder listing has just named path a regular file (or a link to one);
// its type is then read from the opened file, not before opening, and anything else found
// there is NotRegular as before.
FileProbe ProbeFileAt(int dirFd, const std::string& path, bool listedAsRegular = false);

// The busy test: false only when a regular file at path can be opened (read-only, or
// read-write when forWriting) and take a non-blocking exclusive flock. A path that names
// nothing or no regular file any more fails that open, and so is busy.
bool IsFileBusy(const std::string& path, bool forWriting);

// True when something that is not a directory exists at path (a dangling symlink counts:
// a new name there would be refused). Errors count as "nothing there".
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// True when path names a regular file (symlinks followed); errors count as "no".
bool IsRegularFile(const std::string& path);
// True when path names a regular file (symlinks followed) this process may execute.
bool IsExecutableFile(const std::string& path);
// True when anything exists at path, links followed (a dangling link: false).
bool PathExists(const std::string& path);
// True when a directory entry of any kind has the name path (a dangling link counts).
bool EntryExists(const std::string& path);
// True when path is a real directory, not a symbolic link to one.
bool IsRealDirectory(const std::string& path);

// The identity of what path names (a final symlink not followed); unknown when nothing
// is there or it cannot be examined.
FileIdentity IdentifyFile(const std::string& path);

// What a folder allows a new name in it: 0, or the errno why no file can be given a name
// there (ENOENT, ENOTDIR, EACCES, EROFS, ...); and the longest name its file system takes.
struct FolderState {
    int error = 0;
    std::size_t nameMax = 255;
};
FolderState CheckFolder(const std::string& dir);

}  // namespace brx
