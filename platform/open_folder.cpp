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

#include "platform/folder_reader.h"
#include "platform/kept_listing.h"
#include "platform/mounts_in_folder.h"
#include "platform/unique_fd.h"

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

constexpr std::size_t kMostInodeBytes = 10;  // 64 bits, 7 a byte

// An inode as names_ holds it: 7 bits a byte, the lowest first, a set top bit where more follow.
// Most inode numbers take 3 or 4 bytes so instead of 8.
void AppendInode(GrowingBytes& to, std::uint64_t inode) {
    char bytes[kMostInodeBytes];
    std::size_t count = 0;
    for (; inode >= 0x80; inode >>= 7) bytes[count++] = static_cast<char>((inode & 0x7F) | 0x80);
    bytes[count++] = static_cast<char>(inode);
    to.append(bytes, count);
}

std::uint64_t InodeAt(const char* from) {
    std::uint64_t inode = 0;
    for (unsigned shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*from++);
        inode |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if (byte < 0x80) return inode;
    }
}

const char* PastInode(const char* from) {
    while (static_cast<unsigned char>(*from) >= 0x80) ++from;
    return from + 1;
}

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
    const UniqueFd fd(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Every file system NamesAreExact takes gives a non-directory's own inode in the listing.
    struct stat folder {};
    if (!fd || !NamesAreExact(fd.Get()) || fstat(fd.Get(), &folder) != 0) return false;
    const bool inodesAsStat = !MaybeHoldsMountPoint(fd.Get());
    // A search that has just read this folder may have kept what it read.
    if (!TakeKeptListing(folder, *this) && !ReadNames(fd.Get())) return false;
    BuildTable();
    if (inodesAsStat) device_ = folder.st_dev;
    return true;
}

bool FolderNames::ReadNames(int dirFd) {
    FolderReader reader(dirFd);
    for (FolderReader::Entry e; reader.Next(e);) {
        unsigned char type = e.type;
        std::uint64_t inode = e.inode;
        if (type == DT_UNKNOWN) {
            struct stat st {};
            if (!TypeOfUnlisted(dirFd, e.name.data(), type, st)) continue;  // gone meanwhile
            inode = st.st_ino;
        }
        if (type != DT_DIR && !AppendListed(e.name, inode)) return false;
    }
    if (reader.Error() == 0) return true;
    names_.clear();
    count_ = 0;
    return false;
}

void FolderNames::BuildTable() {
    std::size_t size = 16;
    while (size < count_ * 2) size *= 2;
    slots_.assign(size, Slot{});
    // The names lie back to back: each one's inode ends where the next name begins. Each
    // goes in a few names after its slot was asked for, so that the slots' cache misses of a
    // big table overlap instead of coming one after the other; in the listing's order still.
    constexpr std::size_t kAhead = 16;
    struct Pending {
        std::uint32_t offset;
        std::size_t hash;
    } pending[kAhead];
    std::size_t named = 0;
    for (std::size_t offset = 0; offset < names_.size(); ++named) {
        const std::string_view name(names_.data() + offset);
        const std::size_t hash = std::hash<std::string_view>{}(name);
        __builtin_prefetch(&slots_[hash & (size - 1)], 1);
        Pending& next = pending[named % kAhead];
        if (named >= kAhead) Insert(next.offset, next.hash);
        next = {static_cast<std::uint32_t>(offset), hash};
        offset = static_cast<std::size_t>(PastInode(name.data() + name.size() + 1) - names_.data());
    }
    for (std::size_t i = named > kAhead ? named - kAhead : 0; i < named; ++i)
        Insert(pending[i % kAhead].offset, pending[i % kAhead].hash);
}

bool FolderNames::AppendListed(std::string_view name, std::uint64_t inode) {
    if (names_.size() + name.size() + 1 + kMostInodeBytes >= UINT32_MAX) {  // beyond what the slots hold
        names_.clear();
        count_ = 0;
        return false;
    }
    names_.append(name.data(), name.size());
    names_.append("", 1);
    AppendInode(names_, inode);
    ++count_;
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
        const char* listed = names_.data() + slots_[at].offsetPlusOne - 1;
        // strncmp stops at the listed name's '\0' (name holds none), so no byte past it is read.
        if (std::strncmp(listed, name.data(), name.size()) != 0 || listed[name.size()] != '\0') continue;
        if (!device_) return FileIdentity{};
        return FileIdentity{*device_, InodeAt(listed + name.size() + 1)};
    }
    return std::nullopt;
}

}  // namespace brx
