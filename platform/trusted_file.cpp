/*
 * Judges from owner and mode bits whether other users could change a file or folder, and reads a
 * file only after that test passes. The check on an open descriptor, the walk up a path and the
 * guarded read share one rule. A failed stat counts as open to others, except that the walk passes
 * over a missing folder.
 */
#include "platform/trusted_file.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/path_split.h"
#include "platform/unique_fd.h"
#include "platform/whole_file.h"

namespace brx {

namespace {

// A group whose name is the user's own: the private group of the account.
bool IsOwnPrivateGroup(gid_t gid) {
    if (gid != getegid()) return false;
    char buffer[4096];
    struct passwd pw {};
    struct passwd* user = nullptr;
    struct group gr {};
    struct group* group = nullptr;
    // Each lookup has its own half of the buffer, because the names compared here still lie in it.
    // A failed lookup, or a listed member other than the user, makes the group count as others.
    return getpwuid_r(geteuid(), &pw, buffer, sizeof buffer / 2, &user) == 0 && user &&
           getgrgid_r(gid, &gr, buffer + sizeof buffer / 2, sizeof buffer / 2, &group) == 0 && group &&
           std::string(user->pw_name) == group->gr_name &&
           (!group->gr_mem[0] || (group->gr_mem[0] == std::string(user->pw_name) && !group->gr_mem[1]));
}

bool OwnedByUserOrRoot(const struct stat& st) { return st.st_uid == geteuid() || st.st_uid == 0; }

bool ClosedToOthers(const struct stat& st) {
    if (!OwnedByUserOrRoot(st) || (st.st_mode & S_IWOTH)) return false;
    return !(st.st_mode & S_IWGRP) || IsOwnPrivateGroup(st.st_gid);
}

std::string Parent(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

}  // namespace

bool IsClosedToOthers(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && ClosedToOthers(st);
}

std::optional<std::string> FolderOpenToOthers(const std::string& path) {
    std::string folder(WithoutTrailingSlashes(path));
    // Sticky counts only above the starting folder: a root-owned /tmp with mode 1777 passes as a
    // parent, but is returned when it is path itself, since others can still create files in it.
    for (bool first = true;; first = false) {
        struct stat st {};
        if (lstat(folder.c_str(), &st) == 0) {
            // A link (the caller gives a real path) is refused as any non-folder.
            const bool sticky = !first && (st.st_mode & S_ISVTX) && OwnedByUserOrRoot(st);
            if (!S_ISDIR(st.st_mode) || (!ClosedToOthers(st) && !sticky)) return folder;
        } else if (errno != ENOENT) {
            return folder;
        }
        if (folder == "/") return std::nullopt;
        folder = Parent(folder);
    }
}

OpResult ReadTrustedFileAt(int dirFd, const std::string& name, std::string& bytes) {
    // O_NONBLOCK keeps the open from waiting on a FIFO before its type is known.
    const UniqueFd fd(openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd) return ErrnoResult("open " + name, errno);
    struct stat st {};
    if (fstat(fd.Get(), &st) != 0) return ErrnoResult("open " + name, errno);
    if (!S_ISREG(st.st_mode)) return OpResult::Fail("open " + name + ": not a regular file");
    // Both tests use open descriptors, so the file judged is the one read even if its name is
    // replaced meanwhile.
    if (!ClosedToOthers(st) || !IsClosedToOthers(dirFd))
        return OpResult::Fail("open " + name + ": others can change it or its folder", EPERM);
    return ReadAll(fd.Get(), bytes, name);
}

}  // namespace brx
