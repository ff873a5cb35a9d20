#include "platform/runtime_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "base/path_split.h"
#include "platform/file_operations.h"

namespace brx {

namespace {

// The folder at path, created 0700 when missing, is ours alone: a folder and not a link,
// owned by this user, closed to everybody else (a folder of ours with wider rights is
// narrowed). Checked on the opened folder itself, so it cannot be swapped in between.
bool IsPrivateFolder(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
    if (ok && (st.st_mode & 077) != 0) ok = fchmod(fd, 0700) == 0;
    close(fd);
    return ok;
}

bool EnsurePrivateFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return IsPrivateFolder(path);
}

// Whether a process holds the single-instance lock of the folder (without creating it).
bool LockIsHeld(const std::string& folder) {
    const int fd = open((folder + "/" + kInstanceLockName).c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

// The folders named prefix + six characters in temp that are ours alone, in name order.
std::vector<std::string> OwnFoldersNamed(const std::string& temp, const std::string& prefix) {
    std::vector<std::string> found;
    DIR* dir = opendir(temp.c_str());
    if (!dir) return found;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
            IsPrivateFolder(temp + "/" + name))
            found.push_back(temp + "/" + name);
    }
    closedir(dir);
    std::sort(found.begin(), found.end());
    return found;
}

// When another user has taken brixtol-<uid> in the temporary folder, this user's programs
// meet in a folder of a private name instead: the one whose lock a running instance holds,
// else the first of its kind, else a new one.
std::optional<std::string> PrivateFolderInTemp(const std::string& temp, const std::string& name) {
    const std::string preferred = temp + "/" + name;
    if (EnsurePrivateFolder(preferred)) return preferred;
    const std::string prefix = name + "-";
    std::vector<std::string> own = OwnFoldersNamed(temp, prefix);
    for (const std::string& folder : own)
        if (LockIsHeld(folder)) return folder;
    if (!own.empty()) return own.front();
    std::string made = temp + "/" + prefix + "XXXXXX";
    if (!mkdtemp(made.data())) return std::nullopt;
    // Two programs starting at once may each have made one: both take the first by name.
    own = OwnFoldersNamed(temp, prefix);
    if (!own.empty() && own.front() != made) {
        rmdir(made.c_str());
        return own.front();
    }
    return made;
}

}  // namespace

std::optional<std::string> PrivateRuntimeDir() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/') return PrivateFolderInTemp(TempDirectory(), "brixtol-" + std::to_string(geteuid()));
    std::string path(WithoutTrailingSlashes(runtime));
    path += path == "/" ? "brixtol" : "/brixtol";
    if (!EnsurePrivateFolder(path)) return std::nullopt;
    return path;
}

std::string HandOverListFile(const std::string& runtimeDir) {
    return runtimeDir + "/" + kHandOverListName;
}

}  // namespace brx
