#include "platform/file_probe.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_attrib.h"

namespace brx {

namespace {

// Opens a regular file the way the busy test does: never blocks, never becomes a
// controlling terminal. Returns -1 when busy (cannot open, or another holder has a flock).
// A file system that cannot lock at all does not make every file busy.
int OpenUnlessBusy(const std::string& path, bool forWriting) {
    const int fd = open(path.c_str(), (forWriting ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        flock(fd, LOCK_UN);
    } else if (errno == EWOULDBLOCK || errno == EINTR) {
        close(fd);
        return -1;
    }
    return fd;
}

FILETIME BirthTime(int fd, const struct stat& st) {
    struct statx sx {};
    if (statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME))
        return FileTimeFromTimespec(timespec{static_cast<time_t>(sx.stx_btime.tv_sec),
                                             static_cast<long>(sx.stx_btime.tv_nsec)});
    return FileTimeFromTimespec(st.st_mtim);
}

}  // namespace

FileProbe ProbeFile(const std::string& path) {
    FileProbe probe;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return probe;
    if (!S_ISREG(st.st_mode)) {
        probe.kind = FileProbe::Kind::NotRegular;
        return probe;
    }
    probe.kind = FileProbe::Kind::Regular;
    const int fd = OpenUnlessBusy(path, false);
    if (fd < 0) {
        probe.busy = true;
        return probe;
    }
    // The open file is the one described, even if the path changed since the stat above.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        probe.size = static_cast<std::uint64_t>(st.st_size);
        probe.attributes = AttributesFromMode(st.st_mode, FileNameOf(path), ReadDosAttrib(fd));
        probe.created = BirthTime(fd, st);
        probe.accessed = FileTimeFromTimespec(st.st_atim);
        probe.written = FileTimeFromTimespec(st.st_mtim);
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

}  // namespace brx
