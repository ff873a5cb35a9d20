#include "platform/held_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>

#include "base/sha256.h"
#include "platform/trusted_file.h"

namespace brx {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

FileIdentity IdentityOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// The folder open as fd (read or O_PATH) gets the owner's rights; through /proc, as a
// descriptor without read access cannot be given to fchmod.
void GrantOwnerFullAccessTo(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || (st.st_mode & S_IRWXU) == S_IRWXU) return;
    const std::string byHandle = "/proc/self/fd/" + std::to_string(fd);
    (void)chmod(byHandle.c_str(), (st.st_mode & 07777) | S_IRWXU);
}

std::optional<FileIdentity> FolderAt(int dirFd, const std::string& name) {
    struct stat st {};
    if (fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    return IdentityOf(st);
}

}  // namespace

HeldFolder::HeldFolder(const std::string& path) : fd_(open(path.c_str(), kFolderFlags)) {}

HeldFolder HeldFolder::WithoutLinks(const std::string& path) {
    if (path.empty() || path[0] != '/') return {};
    // The folders on the way need only be passed through; the last one is read if it can be,
    // else held for removals in it all the same.
    UniqueFd fd(open("/", kFolderFlags));
    for (std::size_t start = 1; fd && start < path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") return {};
        if (!part.empty() && part != ".") {
            UniqueFd next(openat(fd.Get(), part.c_str(), kFolderFlags));
            if (!next && errno == EACCES) next = UniqueFd(openat(fd.Get(), part.c_str(), kFolderFlags | O_PATH));
            fd = std::move(next);
        }
        start = end + 1;
    }
    return HeldFolder(std::move(fd));
}

FileIdentity HeldFolder::Identity() const {
    struct stat st {};
    if (!fd_ || fstat(fd_.Get(), &st) != 0) return {};
    return IdentityOf(st);
}

std::vector<HeldFolder::Entry> HeldFolder::Entries() const {
    std::vector<Entry> entries;
    if (!fd_) return entries;
    // The stream gets a descriptor of its own and closes it; fd_ stays for the removals.
    const int own = fcntl(fd_.Get(), F_DUPFD_CLOEXEC, 0);
    if (own < 0) return entries;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(fdopendir(own), closedir);
    if (!dir) {
        close(own);
        return entries;
    }
    rewinddir(dir.get());
    while (const dirent* e = readdir(dir.get())) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        if (fstatat(fd_.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        entries.push_back({name, S_ISDIR(st.st_mode), IdentityOf(st)});
    }
    return entries;
}

HeldFolder HeldFolder::Sub(const std::string& name, const FileIdentity& expected) const {
    if (!fd_ || name.find('/') != std::string::npos || FolderAt(fd_.Get(), name) != expected) return {};
    UniqueFd sub(openat(fd_.Get(), name.c_str(), kFolderFlags));
    if (!sub && errno == EACCES) {
        GrantOwnerFullAccess(fd_.Get(), name);
        sub = UniqueFd(openat(fd_.Get(), name.c_str(), kFolderFlags));
    }
    HeldFolder held(std::move(sub));
    if (held.Identity() != expected) return {};
    // A folder its owner may not change is opened up too, so that its entries can go.
    GrantOwnerFullAccessTo(held.Fd());
    return held;
}

bool HeldFolder::RemoveEntry(const std::string& name) const {
    // Flag 0 removes files and links, but refuses directories.
    return fd_ && unlinkat(fd_.Get(), name.c_str(), 0) == 0;
}

bool HeldFolder::RemoveEntry(const std::string& name, const FileIdentity& expected) const {
    struct stat st {};
    return fd_ && fstatat(fd_.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && IdentityOf(st) == expected &&
           unlinkat(fd_.Get(), name.c_str(), 0) == 0;
}

std::optional<HeldFolder::FileDigest> HeldFolder::DigestOf(const std::string& name) const {
    if (!fd_) return std::nullopt;
    const UniqueFd file(openat(fd_.Get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!file || fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    FileDigest digest;
    digest.identity = IdentityOf(st);
    digest.closedToOthers = IsClosedToOthers(file.Get()) && IsClosedToOthers(fd_.Get());
    Sha256 sha;
    std::string chunk;
    for (;;) {
        chunk.resize(1 << 16);
        const ssize_t got = read(file.Get(), chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        sha.Add(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
        digest.size += static_cast<std::uint64_t>(got);
    }
    digest.sha256 = sha.HexDigest();
    return digest;
}

bool HeldFolder::RemoveFolder(const std::string& name, const FileIdentity& expected) const {
    return fd_ && FolderAt(fd_.Get(), name) == expected && unlinkat(fd_.Get(), name.c_str(), AT_REMOVEDIR) == 0;
}

void GrantOwnerFullAccess(int dirFd, const std::string& name) {
    // A handle on the entry itself, which needs no right on the folder: what is changed is
    // the folder found, even if the name is swapped for a link a moment later.
    const UniqueFd handle(openat(dirFd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (handle) GrantOwnerFullAccessTo(handle.Get());
}

void GrantOwnerFullAccess(const std::string& path) { GrantOwnerFullAccess(AT_FDCWD, path); }

}  // namespace brx
