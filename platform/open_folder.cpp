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

namespace brx {

OpenFolder::OpenFolder(const std::string& dir)
    : path_(dir), fd_(open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

OpenFolder::~OpenFolder() {
    if (fd_ >= 0) close(fd_);
}

int OpenFolder::Fd() const { return fd_ >= 0 ? fd_ : AT_FDCWD; }

bool OpenFolder::RenameNoReplace(const std::string& oldName, const std::string& newName) const {
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    return syscall(SYS_renameat2, fd_, oldName.c_str(), fd_, newName.c_str(), RENAME_NOREPLACE) == 0;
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
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    std::unique_ptr<DIR, int (*)(DIR*)> stream(fdopendir(fd), closedir);
    if (!stream) {
        close(fd);
        return false;
    }
    if (!NamesAreExact(fd)) return false;
    std::vector<std::uint32_t> offsets;
    for (;;) {
        errno = 0;
        const dirent* e = readdir(stream.get());
        if (!e) break;
        unsigned char type = e->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st {};
            if (fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
            type = IFTODT(st.st_mode);
        }
        if (type == DT_DIR) continue;  // "." and ".." too
        if (names_.size() >= UINT32_MAX - 256) return false;  // beyond what the offsets hold
        offsets.push_back(static_cast<std::uint32_t>(names_.size()));
        names_.append(e->d_name, std::strlen(e->d_name) + 1);
    }
    if (errno != 0) {
        names_.clear();
        return false;
    }
    std::size_t size = 16;
    while (size < offsets.size() * 2) size *= 2;
    slots_.assign(size, 0);
    for (const std::uint32_t offset : offsets) Insert(offset, std::hash<std::string_view>{}(NameAt(offset)));
    count_ = offsets.size();
    return true;
}

std::string_view FolderNames::NameAt(std::uint32_t offset) const {
    return std::string_view(names_.data() + offset);
}

void FolderNames::Insert(std::uint32_t offset, std::size_t hash) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = offset + 1;
}

bool FolderNames::Contains(std::string_view name) const {
    if (slots_.empty() || name.find('\0') != std::string_view::npos) return false;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = std::hash<std::string_view>{}(name) & mask; slots_[at] != 0; at = (at + 1) & mask)
        if (NameAt(slots_[at] - 1) == name) return true;
    return false;
}

}  // namespace brx
