#include "platform/open_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

#include "platform/mounts_in_folder.h"

namespace brx {

OpenFolder::OpenFolder(const std::string& dir)
    : path_(dir), fd_(open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

OpenFolder::~OpenFolder() {
    if (fd_ >= 0) close(fd_);
}

int OpenFolder::Fd() const { return fd_ >= 0 ? fd_ : AT_FDCWD; }

bool OpenFolder::RenameNoReplace(const char* oldName, const char* newName) const {
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    return syscall(SYS_renameat2, fd_, oldName, fd_, newName, RENAME_NOREPLACE) == 0;
}

bool OpenFolder::IsRemote() const {
    struct statfs fs {};
    if (fd_ < 0 || fstatfs(fd_, &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
        case 0x6969:      // NFS
        case 0xFF534D42:  // CIFS
        case 0xFE534D42:  // SMB2
        case 0x517B:      // SMB
        case 0x65735546:  // FUSE
        case 0x00C36400:  // Ceph
        case 0x01021997:  // 9P
        case 0x5346414F:  // AFS
            return true;
        default: return false;
    }
}

namespace {

constexpr std::size_t kInodeBytes = sizeof(std::uint64_t);

std::uint32_t TagOf(std::size_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

// File systems that tell letter case apart, unless a folder is marked case-folding.
bool NamesAreExact(int dirFd) {
    struct statfs fs {};
    if (fstatfs(dirFd, &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
        case 0x01021994:  // tmpfs
        case 0xEF53:      // ext2, ext3, ext4
        case 0x9123683E:  // btrfs
        case 0xF2F52010:  // f2fs
            break;
        default: return false;
    }
    int flags = 0;
    // Where the flags cannot be read, the folder cannot be case-folding either.
    return ioctl(dirFd, FS_IOC_GETFLAGS, &flags) != 0 || (flags & FS_CASEFOLD_FL) == 0;
}

}  // namespace

bool FolderNames::Load(const std::string& dir) {
    names_.clear();
    slots_.clear();
    count_ = 0;
    device_.reset();
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    std::unique_ptr<DIR, int (*)(DIR*)> stream(fdopendir(fd), closedir);
    if (!stream) {
        close(fd);
        return false;
    }
    // Every file system NamesAreExact takes gives a non-directory's own inode in the listing.
    struct stat folder {};
    if (!NamesAreExact(fd) || fstat(fd, &folder) != 0) return false;
    const bool inodesAsStat = !MaybeHoldsMountPoint(fd);
    std::vector<std::uint32_t> offsets;
    for (;;) {
        errno = 0;
        const dirent* e = readdir(stream.get());
        if (!e) break;
        unsigned char type = e->d_type;
        std::uint64_t inode = e->d_ino;
        static_assert(sizeof inode == kInodeBytes);
        if (type == DT_UNKNOWN) {
            struct stat st {};
            if (fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
            type = IFTODT(st.st_mode);
            inode = st.st_ino;
        }
        if (type == DT_DIR) continue;  // "." and ".." too
        if (names_.size() >= UINT32_MAX - 256 - kInodeBytes) return false;  // beyond what the offsets hold
        offsets.push_back(static_cast<std::uint32_t>(names_.size()));
        names_.append(reinterpret_cast<const char*>(&inode), sizeof inode);
        names_.append(e->d_name, std::strlen(e->d_name) + 1);
    }
    if (errno != 0) {
        names_.clear();
        return false;
    }
    std::size_t size = 16;
    while (size < offsets.size() * 2) size *= 2;
    slots_.assign(size, Slot{});
    for (const std::uint32_t offset : offsets)
        Insert(offset, std::hash<std::string_view>{}(std::string_view(names_.data() + offset + kInodeBytes)));
    count_ = offsets.size();
    if (inodesAsStat) device_ = folder.st_dev;
    return true;
}

void FolderNames::Insert(std::uint32_t offset, std::size_t hash) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at].offsetPlusOne != 0) at = (at + 1) & mask;
    slots_[at] = Slot{offset + 1, TagOf(hash)};
}

void FolderNames::Prefetch(std::string_view name) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[std::hash<std::string_view>{}(name) & (slots_.size() - 1)]);
}

void FolderNames::PrefetchListed(std::string_view name) const {
    if (slots_.empty()) return;
    const std::size_t hash = std::hash<std::string_view>{}(name), mask = slots_.size() - 1;
    const std::uint32_t tag = TagOf(hash);
    for (std::size_t at = hash & mask; slots_[at].offsetPlusOne != 0; at = (at + 1) & mask) {
        if (slots_[at].tag != tag) continue;
        __builtin_prefetch(names_.data() + slots_[at].offsetPlusOne - 1);
        return;
    }
}

std::optional<FileIdentity> FolderNames::Find(std::string_view name) const {
    if (slots_.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    const std::size_t hash = std::hash<std::string_view>{}(name), mask = slots_.size() - 1;
    const std::uint32_t tag = TagOf(hash);
    for (std::size_t at = hash & mask; slots_[at].offsetPlusOne != 0; at = (at + 1) & mask) {
        if (slots_[at].tag != tag) continue;
        const char* entry = names_.data() + slots_[at].offsetPlusOne - 1;
        const char* listed = entry + kInodeBytes;
        // strncmp stops at the listed name's '\0' (name holds none), so no byte past it is read.
        if (std::strncmp(listed, name.data(), name.size()) != 0 || listed[name.size()] != '\0') continue;
        if (!device_) return FileIdentity{};
        std::uint64_t inode = 0;
        std::memcpy(&inode, entry, sizeof inode);
        return FileIdentity{*device_, inode};
    }
    return std::nullopt;
}

}  // namespace brx
