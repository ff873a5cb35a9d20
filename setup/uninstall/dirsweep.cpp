#include "setup/uninstall/dirsweep.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "setup/toolbox/manifest.h"

namespace brx::setup {

namespace {

std::string RealPath(const std::string& path) {
    std::error_code ec;
    const auto real = std::filesystem::canonical(path, ec);
    return ec ? "" : real.string();
}

bool IsWithin(const std::string& inner, const std::string& outer) {
    return inner == outer || (inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 &&
                              (outer == "/" || inner[outer.size()] == '/'));
}

// Opens a folder without following a link; a folder the owner may not read or change is made
// readable and changeable first, so that its entries can go.
int OpenFolder(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
    if ((st.st_mode & S_IRWXU) != S_IRWXU) chmod(path.c_str(), (st.st_mode & 07777) | S_IRWXU);
    return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Removes every non-folder entry of one folder and appends its sub-folders to the list.
// path is a copy: appending to folders may move the list's strings.
void SweepEntries(const std::string path, std::vector<std::string>& folders) {
    const int fd = OpenFolder(path);
    if (fd < 0) return;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return;
    }
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        if (fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode))
            folders.push_back(path + "/" + name);
        else
            unlinkat(fd, name.c_str(), 0);
    }
    closedir(dir);
}

}  // namespace

SweepResult SweepProgramFolder(const std::string& folder, const std::string& home) {
    std::string given = folder;
    if (given.size() > 1 && given.back() == '/') given.pop_back();
    struct stat st {};
    if (given.empty() || given[0] != '/' || lstat(given.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return SweepResult::Refused;
    const std::string real = RealPath(given);
    const std::string realHome = RealPath(home.empty() ? "/" : home);
    if (real.empty() || real == "/" || (!realHome.empty() && IsWithin(realHome, real)) ||
        !LoadManifest(real))
        return SweepResult::Refused;

    std::vector<std::string> folders{real};
    for (std::size_t i = 0; i < folders.size(); ++i) SweepEntries(folders[i], folders);
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) rmdir(it->c_str());
    return lstat(real.c_str(), &st) == 0 ? SweepResult::Incomplete : SweepResult::Removed;
}

}  // namespace brx::setup
