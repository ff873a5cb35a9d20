#include "platform/rename_without_replacing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace brx {

namespace {

#ifndef RENAME_NOREPLACE
constexpr unsigned RENAME_NOREPLACE = 1;
#endif

// Called through syscall() so that it works whatever the C library offers.
int RenameAt2NoReplace(const char* oldPath, const char* newPath) {
    return static_cast<int>(syscall(SYS_renameat2, AT_FDCWD, oldPath, AT_FDCWD, newPath, RENAME_NOREPLACE));
}

// Failures that say the file system has no such operation, not that this one went wrong.
bool NotOffered(int err) { return err == EINVAL || err == ENOSYS || err == EOPNOTSUPP || err == ENOTSUP; }

bool IsPlaceholder(const char* path, const struct stat& created) {
    struct stat now {};
    return lstat(path, &now) == 0 && S_ISREG(now.st_mode) && now.st_dev == created.st_dev &&
           now.st_ino == created.st_ino && now.st_size == 0;
}

// Takes newPath with an exclusively created placeholder, then renames over it while it is
// still the one created.
int RenameOverPlaceholder(const char* oldPath, const char* newPath) {
    struct stat source {};
    if (lstat(oldPath, &source) != 0) return errno;  // before anything is created
    const int fd = open(newPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    struct stat created {};
    const bool statted = fstat(fd, &created) == 0;
    int err = statted ? 0 : errno;
    close(fd);
    if (statted && !IsPlaceholder(newPath, created)) return EEXIST;  // someone else's file now: left alone
    if (statted && std::rename(oldPath, newPath) == 0) return 0;
    if (err == 0) err = errno;
    if (!statted || IsPlaceholder(newPath, created)) unlink(newPath);
    return err;
}

// A hard link to the new name, then the old name goes; the file never ends under both.
int LinkThenUnlink(const char* oldPath, const char* newPath) {
    if (link(oldPath, newPath) != 0) return errno;
    if (unlink(oldPath) == 0) return 0;
    const int err = errno;
    unlink(newPath);
    return err;
}

}  // namespace

int RenameWithoutReplacing(const char* oldPath, const char* newPath) {
    if (RenameAt2NoReplace(oldPath, newPath) == 0) return 0;
    if (!NotOffered(errno)) return errno;
    const int linked = LinkThenUnlink(oldPath, newPath);
    // EPERM: the file system has no hard links (exFAT, FAT), or the kernel protects this
    // file's links from us; either way the placeholder still gives a safe rename.
    if (linked != EPERM && !NotOffered(linked)) return linked;
    return RenameOverPlaceholder(oldPath, newPath);
}

}  // namespace brx
