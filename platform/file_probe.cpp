#include "platform/file_probe.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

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
UniqueFd OpenUnlessBusy(const std::string& path, bool forWriting) {
    UniqueFd fd(open(path.c_str(), (forWriting ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd && flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR)) return {};
    return fd;
}

FILETIME FileTimeOf(const struct statx_timestamp& t) {
    return FileTimeFromTimespec(timespec{static_cast<time_t>(t.tv_sec), static_cast<long>(t.tv_nsec)});
}

// Everything a list entry holds, in one call on the opened file.
constexpr unsigned kProbedFields = STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_BTIME;

}  // namespace

FileProbe ProbeFile(const std::string& path) {
    FileProbe probe;
    // The type must be known before opening: opening a device can have side effects.
    struct statx sx {};
    if (statx(AT_FDCWD, path.c_str(), AT_STATX_SYNC_AS_STAT, STATX_TYPE, &sx) != 0) return probe;
    if (!S_ISREG(sx.stx_mode)) {
        probe.kind = FileProbe::Kind::NotRegular;
        return probe;
    }
    probe.kind = FileProbe::Kind::Regular;
    const UniqueFd fd = OpenUnlessBusy(path, false);
    if (!fd) {
        probe.busy = true;
        return probe;
    }
    // Described from the descriptor: the open file is the one reported, even if the path
    // was replaced since the type was read.
    if (statx(fd.Get(), "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, kProbedFields, &sx) == 0 && S_ISREG(sx.stx_mode)) {
        probe.size = sx.stx_size;
        probe.attributes = AttributesFromMode(sx.stx_mode, FileNameOf(path), ReadDosAttrib(fd.Get()));
        probe.created = FileTimeOf((sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime);
        probe.accessed = FileTimeOf(sx.stx_atime);
        probe.written = FileTimeOf(sx.stx_mtime);
    } else {
        probe.busy = true;
    }
    return probe;
}

bool IsFileBusy(const std::string& path, bool forWriting) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return !OpenUnlessBusy(path, forWriting);
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return lstat(a.c_str(), &sa) == 0 && lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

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
