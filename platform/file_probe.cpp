#include "platform/file_probe.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/path_split.h"
#include "platform/dos_attrib.h"

namespace brx {

namespace {

// Opens a regular file the way the busy test does: never blocks, never becomes a
// controlling terminal. Returns -1 when busy (cannot open, or another holder has a flock).
// A file system that cannot lock at all does not make every file busy. The lock is not
// undone: closing the descriptor, which every caller does next, releases it.
int OpenUnlessBusy(const std::string& path, bool forWriting) {
    const int fd = open(path.c_str(), (forWriting ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR)) {
        close(fd);
        return -1;
    }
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
    const int fd = OpenUnlessBusy(path, false);
    if (fd < 0) {
        probe.busy = true;
        return probe;
    }
    // Described from the descriptor: the open file is the one reported, even if the path
    // was replaced since the type was read.
    if (statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, kProbedFields, &sx) == 0 && S_ISREG(sx.stx_mode)) {
        probe.size = sx.stx_size;
        probe.attributes = AttributesFromMode(sx.stx_mode, FileNameOf(path), ReadDosAttrib(fd));
        probe.created = FileTimeOf((sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime);
        probe.accessed = FileTimeOf(sx.stx_atime);
        probe.written = FileTimeOf(sx.stx_mtime);
    } else {
        probe.busy = true;
    }
    close(fd);
    return probe;
}

bool IsFileBusy(const std::string& path, bool forWriting) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const int fd = OpenUnlessBusy(path, forWriting);
    if (fd < 0) return true;
    close(fd);
    return false;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace brx
