#pragma once
// A folder held open by its descriptor and never reached through a symbolic link: its
// entries are examined and removed relative to it, so a folder renamed or swapped for a link
// meanwhile cannot send a removal anywhere else.
#include <string>
#include <vector>

#include "platform/unique_fd.h"

namespace brx {

class HeldFolder {
public:
    struct Entry {
        std::string name;
        bool isFolder = false;  // a real folder; a link to one is not
    };

    // Opens path only when it is a real folder, not a symbolic link to one.
    explicit HeldFolder(const std::string& path);
    explicit operator bool() const { return static_cast<bool>(fd_); }

    // The entries without "." and ".."; an entry gone before it could be examined is left out.
    std::vector<Entry> Entries() const;
    // Removes an entry that is no folder; a symbolic link goes itself, never what it points to.
    bool RemoveEntry(const std::string& name) const;

private:
    UniqueFd fd_;
};

// Gives the owner read, write and search rights on a real folder (never one reached through
// a link) that lacks any of them; the other permission bits stay.
void GrantOwnerFullAccess(const std::string& path);

}  // namespace brx
