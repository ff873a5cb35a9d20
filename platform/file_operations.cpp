#include "platform/file_operations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "base/path_split.h"
#include "platform/copy_metadata.h"
#include "platform/move_test_hook.h"
#include "platform/rename_without_replacing.h"
#include "platform/unique_fd.h"

namespace brx {

namespace {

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

// The folder a file is made in: a name without a folder is in the working one.
std::string FolderToSync(const std::string& path) {
    const PathSplit split = SplitAtLastSlash(path);
    return split.hasFolder ? std::string(split.folder) : ".";
}

#ifdef BRIXTOL_TEST_HOOKS
std::function<void(const std::string&)>& BeforeSourceRemoval() {
    static std::function<void(const std::string&)> hook;
    return hook;
}
#endif

// Opens the regular file at path for copying; anything else is refused.
OpResult OpenRegularFile(const std::string& path, const std::string& what, UniqueFd& fd, struct stat& st) {
    fd.Reset(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) return ErrnoResult(what, errno);
    OpResult result = fstat(fd.Get(), &st) != 0 ? ErrnoResult(what, errno)
                      : S_ISREG(st.st_mode)     ? OpResult::Ok()
                                                : OpResult::Fail(what + ": not a regular file");
    if (!result) fd.Reset();
    return result;
}

// Copies the regular file open as in (stat data source) to newPath with its mode, times,
// owner, access control list and extended attributes. The copy is written under a
// temporary name in the target folder, created 0600 so that no one else can open it before
// it has its rights, and only then given newPath, which it never replaces: a copy that fails
// or is killed midway never leaves a partial file under newPath. Before that rename the copy
// is flushed to disk when it goes to another file system or a move is to remove the source;
// a copy within one file system is not, because a flush per file would make copying many
// small files fifty times slower while its source stays in place anyway.
OpResult CopyIntoPlace(int in, const struct stat& source, const std::string& newPath, const std::string& what,
                       bool forMove) {
    struct stat taken {};
    if (lstat(newPath.c_str(), &taken) == 0) return ErrnoResult(what, EEXIST);  // before the bytes, not after
    // Named for this process, so that the recovery of a run that was killed meanwhile knows it.
    std::string temporary = FolderToSync(newPath) + std::string(kCopyTemporaryPrefix) + std::to_string(getpid()) + "-XXXXXX";
    UniqueFd out(mkostemp(temporary.data(), O_CLOEXEC));  // 0600
    if (!out) return ErrnoResult(what, errno);
    const timespec times[2] = {source.st_atim, source.st_mtim};
    bool ok = CopyBytes(in, out.Get());
    int err = errno;
    KeptMetadata kept;
    if (ok) {
        kept = KeepMetadata(in, out.Get(), source);
        ok = kept.modeError == 0;
        err = kept.modeError;
    }
    struct stat copy {};
    if (ok) {
        ok = futimens(out.Get(), times) == 0 && fstat(out.Get(), &copy) == 0 &&
             (!(forMove || copy.st_dev != source.st_dev) || fsync(out.Get()) == 0);
        err = errno;
    }
    if (const int closeErr = out.Close(); closeErr != 0 && ok) {
        ok = false;
        err = closeErr;
    }
    if (ok) {
        err = RenameWithoutReplacing(temporary.c_str(), newPath.c_str());
        ok = err == 0;
    }
    if (!ok) {
        unlink(temporary.c_str());
        return ErrnoResult(what, err);
    }
    return kept.shortfall.empty() ? OpResult::Ok() : OpResult::Partly(kept.shortfall);
}

// Flushes a folder's entries to disk (file systems that cannot flush folders count as done).
bool SyncFolder(const std::string& folder) {
    const UniqueFd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd && (fsync(fd.Get()) == 0 || errno == EINVAL);
}

// The same file, unchanged since it was opened: device, inode, size and change time.
bool SameFileUnchanged(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// The same file with the same content: a rename changes the change time, not these.
bool SameFileSameContent(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

std::string Joined(const std::string& a, const std::string& b) { return a.empty() ? b : a + "; " + b; }

// Gives the file at path a private name beside it, which no other program saves to: 0 and
// that name in aside, or the errno.
int SetAside(const std::string& path, std::string& aside) {
    const std::string stem = FolderToSync(path) + std::string(kMovedAsidePrefix) + std::to_string(getpid()) + "-";
    for (unsigned attempt = 0;; ++attempt) {
        aside = stem + std::to_string(attempt);
        const int err = RenameWithoutReplacing(path.c_str(), aside.c_str());
        if (err != EEXIST || attempt == 1000) return err;
    }
}

std::string BothKept(const std::string& oldPath, const std::string& where) {
    return "\"" + oldPath + "\" changed while it was copied here, so it was not removed: both are kept" + where;
}

// Copy, then remove the source name. That name goes only when it still names the very file
// that was copied and the copy's name is on disk: a new version another program saved over
// the source meanwhile is kept, and so is the copy. The source is first renamed to a private
// name, then checked, then removed: a save over its name from that moment on makes a new
// file there, which stays. Only a program that already holds the source open and writes to
// it between the check and the removal still writes into the file that goes.
OpResult MoveAcrossFileSystems(const std::string& oldPath, const std::string& newPath) {
    const std::string what = "move " + oldPath + " to " + newPath;
    struct stat st {};
    if (lstat(oldPath.c_str(), &st) != 0) return ErrnoResult(what, errno);
    if (!S_ISREG(st.st_mode)) return ErrnoResult(what, EXDEV);  // links, folders, devices stay on their file system
    UniqueFd in;
    if (OpResult opened = OpenRegularFile(oldPath, what, in, st); !opened) return opened;
    const OpResult copied = CopyIntoPlace(in.Get(), st, newPath, what, true);
    if (!copied) return copied;

    if (!SyncFolder(FolderToSync(newPath)))
        return OpResult::SourceKept(Joined(copied.shortfall, "The copy could not be flushed to disk, so \"" + oldPath +
                                                             "\" was not removed: both are kept"));
#ifdef BRIXTOL_TEST_HOOKS
    if (const auto& hook = BeforeSourceRemoval()) hook(oldPath);
#endif
    // The source stays open to the end, so that no new file can be given its inode number.
    struct stat before {};
    if (lstat(oldPath.c_str(), &before) != 0 && errno == ENOENT) return copied;  // gone already
    if (!SameFileUnchanged(st, before)) return OpResult::SourceKept(Joined(copied.shortfall, BothKept(oldPath, "")));
    std::string aside;
    if (const int err = SetAside(oldPath, aside)) {
        if (err == ENOENT) return copied;  // gone already: nothing is left to remove
        unlink(newPath.c_str());  // the file must not end up twice
        return ErrnoResult(what, err);
    }
    struct stat now {};
    if (lstat(aside.c_str(), &now) == 0 && SameFileSameContent(st, now)) {
        if (unlink(aside.c_str()) == 0) return copied;
        const int err = errno;
        if (RenameWithoutReplacing(aside.c_str(), oldPath.c_str()) != 0)  // then the copy must stay too
            return OpResult::SourceKept(Joined(copied.shortfall, "\"" + oldPath + "\" could not be removed (" +
                                                                     std::strerror(err) + "); it is now \"" + aside +
                                                                     "\""));
        unlink(newPath.c_str());  // the file must not end up twice
        return ErrnoResult(what, err);
    }
    // Another file took the name just before it was set aside: it goes back.
    if (RenameWithoutReplacing(aside.c_str(), oldPath.c_str()) == 0)
        return OpResult::SourceKept(Joined(copied.shortfall, BothKept(oldPath, "")));
    return OpResult::SourceKept(Joined(copied.shortfall, BothKept(oldPath, "; the version found there is now \"" +
                                                                          aside + "\"")));
}

// Further apart than any file system's own rounding: FAT keeps only the local date of the
// last access.
bool FarApart(const timespec& a, const timespec& b) {
    constexpr std::int64_t kRounding = 2 * 86400;
    const std::int64_t d = static_cast<std::int64_t>(a.tv_sec) - static_cast<std::int64_t>(b.tv_sec);
    return d > kRounding || d < -kRounding;
}

}  // namespace

#ifdef BRIXTOL_TEST_HOOKS
namespace test_hooks {

void SetBeforeSourceRemoval(std::function<void(const std::string& sourcePath)> hook) {
    BeforeSourceRemoval() = std::move(hook);
}

}  // namespace test_hooks
#endif

OpResult RenameNoReplace(const std::string& oldPath, const std::string& newPath) {
    if (const int err = RenameWithoutReplacing(oldPath.c_str(), newPath.c_str()))
        return ErrnoResult("rename " + oldPath + " to " + newPath, err);
    return OpResult::Ok();
}

OpResult MoveFileNoReplace(const std::string& oldPath, const std::string& newPath) {
    const int err = RenameWithoutReplacing(oldPath.c_str(), newPath.c_str());
    if (err == 0) return OpResult::Ok();
    if (err == EXDEV) return MoveAcrossFileSystems(oldPath, newPath);
    return ErrnoResult("rename " + oldPath + " to " + newPath, err);
}

OpResult CopyFileNoReplace(const std::string& oldPath, const std::string& newPath) {
    const std::string what = "copy " + oldPath + " to " + newPath;
    UniqueFd in;
    struct stat st {};
    if (OpResult opened = OpenRegularFile(oldPath, what, in, st); !opened) return opened;
    return CopyIntoPlace(in.Get(), st, newPath, what, false);
}

SetTimesResult SetFileTimes(const std::string& path, FILETIME /*created*/, FILETIME accessed, FILETIME written,
                            bool /*setCreated*/) {
    // A birth time cannot be set on Linux, so createdSet stays false whether it was asked or not.
    SetTimesResult result;
    const std::string what = "set times of " + path;
    struct stat old {};
    if (stat(path.c_str(), &old) != 0) {
        result.times = ErrnoResult(what, errno);
        return result;
    }
    const timespec times[2] = {TimespecFromFileTime(accessed), TimespecFromFileTime(written)};
    if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
        result.times = ErrnoResult(what, errno);
        return result;
    }
    // The kernel brings a time outside what the file system holds to its nearest limit and
    // still succeeds: read back, so that such a time is reported, not taken as set, and the
    // file keeps the times it had.
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        result.times = ErrnoResult(what, errno);
        result.changed = true;
    } else if (FarApart(st.st_atim, times[0]) || FarApart(st.st_mtim, times[1])) {
        const timespec kept[2] = {old.st_atim, old.st_mtim};
        result.changed = utimensat(AT_FDCWD, path.c_str(), kept, 0) != 0;
        result.times = OpResult::Fail(what + ": the file system cannot hold the time given; " +
                                      (result.changed ? "its times could not be put back" : "its times were kept"));
    }
    return result;
}

std::string TempDirectory() {
    const char* dir = std::getenv("TMPDIR");
    return std::string(WithoutTrailingSlashes(dir && *dir ? dir : "/tmp"));
}

}  // namespace brx
