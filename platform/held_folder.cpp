/*
 * Lists and removes entries through one open descriptor, so both keep to the same folder even if
 * its path is renamed meanwhile. If opening fails, the list is empty and removals return false.
 */
#include "platform/held_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace brx {

HeldFolder::HeldFolder(const std::string& path)
    : fd_(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) {}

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
    // The duplicate shares its read position with fd_; without rewinding, a second call would
    // start at the end.
    rewinddir(dir.get());
    while (const dirent* e = readdir(dir.get())) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        if (fstatat(fd_.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        entries.push_back({name, S_ISDIR(st.st_mode)});
    }
    return entries;
}

bool HeldFolder::RemoveEntry(const std::string& name) const {
    // Flag 0 removes files and links, but refuses directories.
    return fd_ && unlinkat(fd_.Get(), name.c_str(), 0) == 0;
}

void GrantOwnerFullAccess(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    // Adds only the owner's bits and keeps the rest: 0555 becomes 0755.
    if ((st.st_mode & S_IRWXU) != S_IRWXU) chmod(path.c_str(), (st.st_mode & 07777) | S_IRWXU);
}

}  // namespace brx
