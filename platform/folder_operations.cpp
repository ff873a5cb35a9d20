/*
 * Makes and removes folders and resolves paths through direct system calls and std::filesystem,
 * keeping no state between calls. CreateFolders climbs to the nearest existing folder, then makes
 * each level through CreateFolder on the way down. Path lookups that fail give nothing or the
 * input back, except in AbsoluteNormalPath, which throws.
 */
#include "platform/folder_operations.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

namespace brx {

OpResult CreateFolder(const std::string& path) {
    // Never writable by others, whatever the umask lets through; a stricter umask narrows it.
    if (mkdir(path.c_str(), 0755) == 0) return OpResult::Ok();
    // Saved first, since the stat below may overwrite errno.
    const int err = errno;
    struct stat st {};
    if (err == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return OpResult::Ok();
    return OpResult::Fail(std::strerror(err), err);
}

OpResult CreateFolders(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // Ends the recursion at a bare relative name (empty parent) and at "/", its own parent. For
    // "a/b/c" with only "a" present, "a/b" is made first.
    if (!parent.empty() && parent != path && !std::filesystem::is_directory(parent, ec))
        if (OpResult made = CreateFolders(parent.string()); !made) return made;
    return CreateFolder(path);
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0 || errno == ENOENT; }

bool RemoveEmptyFolder(const std::string& path) { return rmdir(path.c_str()) == 0; }

std::optional<std::string> RealPath(const std::string& path) {
    std::error_code ec;
    const auto real = std::filesystem::canonical(path, ec);
    if (ec) return std::nullopt;
    return real.string();
}

std::string RealPathOfExisting(const std::string& path) {
    std::error_code ec;
    const auto real = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : real.string();
}

std::string AbsolutePath(const std::string& name) {
    if (name.empty() || name.front() == '/') return name;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return name;
    const std::string dir = cwd;
    // At the root a second slash would give "//name".
    return dir == "/" ? dir + name : dir + "/" + name;
}

std::string AbsoluteNormalPath(const std::string& name) {
    return std::filesystem::absolute(name).lexically_normal().string();
}

}  // namespace brx
