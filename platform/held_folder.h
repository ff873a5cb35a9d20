#pragma once
// A folder held open by its descriptor and never reached through a symbolic link: its
// entries are examined, opened and removed relative to it, so a folder renamed or swapped for
// a link meanwhile cannot send a removal anywhere else.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_probe.h"
#include "platform/unique_fd.h"

namespace brx {

class HeldFolder {
public:
    struct Entry {
        std::string name;
        bool isFolder = false;  // a real folder; a link to one is not
        FileIdentity identity;  // as the listing found it
    };

    HeldFolder() = default;
    // Opens path only when it is a real folder, not a symbolic link to one.
    explicit HeldFolder(const std::string& path);
    // Opens an absolute path one component after the other, none of them a symbolic link. A
    // folder this user may pass but not read is held all the same: it lists no entries, but
    // its entries can be removed.
    static HeldFolder WithoutLinks(const std::string& path);
    explicit operator bool() const { return static_cast<bool>(fd_); }
    int Fd() const { return fd_.Get(); }
    FileIdentity Identity() const;

    // The entries without "." and ".."; an entry gone before it could be examined is left out.
    std::vector<Entry> Entries() const;
    // The sub-folder name, only while it still is the folder expected (a real folder, not a
    // link, and the very one listed); one the owner may not read or enter is opened to the
    // owner first. An empty HeldFolder otherwise.
    HeldFolder Sub(const std::string& name, const FileIdentity& expected) const;
    // Removes an entry that is no folder; a symbolic link goes itself, never what it points to.
    bool RemoveEntry(const std::string& name) const;
    // The same only while name still is the file expected.
    bool RemoveEntry(const std::string& name, const FileIdentity& expected) const;

    // What the regular file name (not a link) of this folder holds.
    struct FileDigest {
        std::uint64_t size = 0;
        std::string sha256;     // lower-case hex
        FileIdentity identity;
        bool closedToOthers = false;  // the file and this folder (platform/trusted_file.h)
    };
    std::optional<FileDigest> DigestOf(const std::string& name) const;
    // Removes the empty sub-folder name while it still is the one expected.
    bool RemoveFolder(const std::string& name, const FileIdentity& expected) const;

private:
    explicit HeldFolder(UniqueFd fd) : fd_(std::move(fd)) {}
    UniqueFd fd_;
};

// Gives the owner read, write and search rights on a real folder (never one reached through
// a link at its last step) that lacks any of them; the other permission bits stay. The
// folder is name inside the folder open as dirFd (AT_FDCWD: a path).
void GrantOwnerFullAccess(int dirFd, const std::string& name);
void GrantOwnerFullAccess(const std::string& path);

}  // namespace brx
