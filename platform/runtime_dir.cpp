#include "platform/runtime_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/path_split.h"
#include "platform/file_operations.h"

namespace brx {

namespace {

// The folder at path, created 0700 when missing, is ours alone: a folder and not a link,
// owned by this user, closed to everybody else (a folder of ours with wider rights is
// narrowed). Checked on the opened folder itself, so it cannot be swapped in between.
bool EnsurePrivateFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
    if (ok && (st.st_mode & 077) != 0) ok = fchmod(fd, 0700) == 0;
    close(fd);
    return ok;
}

}  // namespace

std::optional<std::string> PrivateRuntimeDir() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string path;
    if (runtime && runtime[0] == '/') {
        path = std::string(WithoutTrailingSlashes(runtime));
        path += path == "/" ? "brixtol" : "/brixtol";
    } else {
        path = TempDirectory() + "/brixtol-" + std::to_string(geteuid());
    }
    if (!EnsurePrivateFolder(path)) return std::nullopt;
    return path;
}

std::string HandOverListFile(const std::string& runtimeDir) {
    return runtimeDir + "/" + kHandOverListName;
}

}  // namespace brx
