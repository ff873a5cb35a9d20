#include "platform/file_operations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace brx {

namespace {

#ifndef RENAME_NOREPLACE
constexpr unsigned RENAME_NOREPLACE = 1;
#endif

// Called through syscall() so that it works whatever the C library offers.
int RenameAt2NoReplace(const char* oldPath, const char* newPath) {
    return static_cast<int>(syscall(SYS_renameat2, AT_FDCWD, oldPath, AT_FDCWD, newPath, RENAME_NOREPLACE));
}

// Copies the bytes of in to out; copy_file_range where the kernel can, else read/write.
bool CopyBytes(int in, int out) {
    bool useCopyRange = true;
    std::vector<char> buffer;
    for (;;) {
        if (useCopyRange) {
            const ssize_t n = copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
            if (n > 0) continue;
            if (n == 0) return true;
            if (errno == EINTR) continue;
            // Kernels or file systems that cannot: go on with plain reads from where we are.
            if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != EPERM)
                return false;
            useCopyRange = false;
            buffer.resize(1 << 20);
        }
        const ssize_t n = read(in, buffer.data(), buffer.size());
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            done += w;
        }
    }
}

// The copy of a regular file with its mode and times. durable: flushed to disk before
// success is reported, because a move removes the source next.
OpResult CopyRegularFile(const std::string& oldPath, const std::string& newPath, bool durable) {
    const int in = open(oldPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (in < 0) return ErrnoResult("open " + oldPath, errno);
    struct stat st {};
    if (fstat(in, &st) != 0) {
        const int err = errno;
        close(in);
        return ErrnoResult("stat " + oldPath, err);
    }
    if (!S_ISREG(st.st_mode)) {
        close(in);
        return OpResult::Fail("copy " + oldPath + ": not a regular file");
    }
    const int out = open(newPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
    if (out < 0) {
        const int err = errno;
        close(in);
        return ErrnoResult("create " + newPath, err);
    }
    const timespec times[2] = {st.st_atim, st.st_mtim};
    bool ok = CopyBytes(in, out) && fchmod(out, st.st_mode & 07777) == 0 && futimens(out, times) == 0 &&
              (!durable || fsync(out) == 0);
    int err = errno;
    if (close(out) != 0 && ok) {
        ok = false;
        err = errno;
    }
    close(in);
    if (ok) return OpResult::Ok();
    unlink(newPath.c_str());
    return ErrnoResult("copy " + oldPath + " to " + newPath, err);
}

// Ends a move that has put a second name (a link or a copy) at newPath: removes the old
// one, or the new one again when the old cannot go, so the file never ends up twice.
OpResult DropOldName(const std::string& oldPath, const std::string& newPath, const std::string& verb) {
    if (unlink(oldPath.c_str()) == 0) return OpResult::Ok();
    const int err = errno;
    unlink(newPath.c_str());
    return ErrnoResult(verb + oldPath + " to " + newPath, err);
}

}  // namespace

OpResult RenameNoReplace(const std::string& oldPath, const std::string& newPath) {
    if (RenameAt2NoReplace(oldPath.c_str(), newPath.c_str()) == 0) return OpResult::Ok();
    if (errno != EINVAL && errno != ENOSYS) return ErrnoResult("rename " + oldPath + " to " + newPath, errno);
    // The file system does not know the flag: a hard link fails just as well when the name is taken.
    if (link(oldPath.c_str(), newPath.c_str()) != 0)
        return ErrnoResult("rename " + oldPath + " to " + newPath, errno);
    return DropOldName(oldPath, newPath, "rename ");
}

OpResult MoveFileNoReplace(const std::string& oldPath, const std::string& newPath) {
    if (RenameAt2NoReplace(oldPath.c_str(), newPath.c_str()) == 0) return OpResult::Ok();
    if (errno != EXDEV) return RenameNoReplace(oldPath, newPath);
    struct stat st {};
    if (lstat(oldPath.c_str(), &st) != 0) return ErrnoResult("move " + oldPath, errno);
    if (!S_ISREG(st.st_mode))  // links, folders, devices are not copied across file systems
        return ErrnoResult("move " + oldPath + " to " + newPath, EXDEV);
    if (OpResult copied = CopyRegularFile(oldPath, newPath, true); !copied) return copied;
    return DropOldName(oldPath, newPath, "move ");
}

OpResult CopyFileNoReplace(const std::string& oldPath, const std::string& newPath) {
    return CopyRegularFile(oldPath, newPath, false);
}

SetTimesResult SetFileTimes(const std::string& path, FILETIME /*created*/, FILETIME accessed, FILETIME written,
                            bool /*setCreated*/) {
    // A birth time cannot be set on Linux, so createdSet stays false whether it was asked or not.
    SetTimesResult result;
    const timespec times[2] = {TimespecFromFileTime(accessed), TimespecFromFileTime(written)};
    if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) result.times = ErrnoResult("set times of " + path, errno);
    return result;
}

std::string TempDirectory() {
    const char* dir = std::getenv("TMPDIR");
    std::string result = dir && *dir ? dir : "/tmp";
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

}  // namespace brx
