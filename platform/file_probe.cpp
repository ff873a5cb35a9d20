#include "platform/file_probe.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

#include "base/path_split.h"
#include "platform/dos_attrib.h"
#include "platform/unique_fd.h"

namespace brx {

namespace {

// Opens a regular file the way the busy test does: never blocks, never becomes a
// controlling terminal. Returns no descriptor when busy (cannot open, or another holder has a flock).
// A file system that cannot lock at all does not make every file busy. The lock is not
// undone: closing the descriptor, which every caller does next, releases it.
UniqueFd OpenUnlessBusy(int dirFd, const std::string& path, bool forWriting, int extraFlags = 0) {
    UniqueFd fd(openat(dirFd, path.c_str(),
                       (forWriting ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | extraFlags));
    if (fd && flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR)) return {};
    return fd;
}

FILETIME FileTimeOf(const struct statx_timestamp& t) {
    return FileTimeFromTimespec(timespec{static_cast<time_t>(t.tv_sec), static_cast<long>(t.tv_nsec)});
}

// Everything a list entry holds, in one call on the opened file.
constexpr unsigned kProbedFields = STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_BTIME;

// Size, attributes and times of the regular file open as fd, which sx describes.
void Describe(FileProbe& probe, const struct statx& sx, const std::string& path, int fd) {
    probe.size = sx.stx_size;
    probe.attributes = AttributesFromMode(sx.stx_mode, FileNameOf(path), ReadDosAttrib(fd));
    probe.created = FileTimeOf((sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime);
    probe.accessed = FileTimeOf(sx.stx_atime);
    probe.written = FileTimeOf(sx.stx_mtime);
}

}  // namespace

FileProbe ProbeFile(const std::string& path, bool listedAsRegular) {
    return ProbeFileAt(AT_FDCWD, path, listedAsRegular);
}

FileProbe ProbeFileAt(int dirFd, const std::string& path, bool listedAsRegular) {
    FileProbe probe;
    if (listedAsRegular) {
        // As a type test before opening would, though without its extra system calls. Not
        // following a link, the open file is the entry itself, whose identity is reported.
        UniqueFd fd = OpenUnlessBusy(dirFd, path, false, O_NOFOLLOW);
        struct statx sx {};
        // Not opened (gone, busy, refused, or a link): the full probe below tells which.
        if (fd && statx(fd.Get(), "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, kProbedFields | STATX_INO, &sx) == 0) {
            if (!S_ISREG(sx.stx_mode)) {
                probe.kind = FileProbe::Kind::NotRegular;  // replaced since it was listed
                return probe;
            }
            probe.kind = FileProbe::Kind::Regular;
            probe.identity = FileIdentity{makedev(sx.stx_dev_major, sx.stx_dev_minor), sx.stx_ino};
            Describe(probe, sx, path, fd.Get());
            return probe;
        }
    }
    // The type must be known before opening: opening a device can have side effects.
    // The entry itself first, for its identity; a symlink is then followed for its type.
    struct statx sx {};
    if (statx(dirFd, path.c_str(), AT_STATX_SYNC_AS_STAT | AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO, &sx) != 0)
        return probe;
    const FileIdentity identity{makedev(sx.stx_dev_major, sx.stx_dev_minor), sx.stx_ino};
    if (S_ISLNK(sx.stx_mode) && statx(dirFd, path.c_str(), AT_STATX_SYNC_AS_STAT, STATX_TYPE, &sx) != 0)
        return probe;
    if (!S_ISREG(sx.stx_mode)) {
        probe.kind = FileProbe::Kind::NotRegular;
        return probe;
    }
    probe.kind = FileProbe::Kind::Regular;
    probe.identity = identity;
    const UniqueFd fd = OpenUnlessBusy(dirFd, path, false);
    if (!fd) {
        probe.busy = true;
        return probe;
    }
    // Described from the descriptor: the open file is the one reported, even if the path
    // was replaced since the type was read.
    if (statx(fd.Get(), "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, kProbedFields, &sx) == 0 && S_ISREG(sx.stx_mode)) {
        Describe(probe, sx, path, fd.Get());
    } else {
        probe.busy = true;
    }
    return probe;
}

bool IsFileBusy(const std::string& path, bool forWriting) {
    // Only a regular file is opened: opening a device or a FIFO can block or have effects.
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return true;
    const UniqueFd fd = OpenUnlessBusy(AT_FDCWD, path, forWriting);
    // Checked on the open file too: the path may have been replaced since.
    return !fd || fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode);
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

FileIdentity IdentifyFile(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return {};
    return {st.st_dev, st.st_ino};
}

FolderState CheckFolder(const std::string& dir) {
    FolderState state;
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0) {
        state.error = errno;
    } else if (!S_ISDIR(st.st_mode)) {
        state.error = ENOTDIR;
    } else if (access(dir.c_str(), W_OK | X_OK) != 0) {
        state.error = errno;  // EACCES, or EROFS for a file system mounted read-only
    } else {
        errno = 0;
        if (const long max = pathconf(dir.c_str(), _PC_NAME_MAX); max > 0) state.nameMax = static_cast<std::size_t>(max);
    }
    return state;
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsExecutableFile(const std::string& path) { return IsRegularFile(path) && access(path.c_str(), X_OK) == 0; }

bool PathExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

bool EntryExists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

bool IsRealDirectory(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace brx
