/*
 * Thin wrappers over std::filesystem and POSIX calls that turn their failures into an OpResult, a
 * bool, an empty optional or the unchanged name.
 */
#include "platform/folder_operations.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

namespace brx {

namespace {

OpResult FromErrorCode(const std::error_code& ec) {
    return ec ? OpResult::Fail(ec.message(), ec.value()) : OpResult::Ok();
}

}  // namespace

OpResult CreateFolder(const std::string& path) {
    std::error_code ec;
    // The returned bool is ignored: false without an error means the folder already existed, which
    // counts as success.
    std::filesystem::create_directory(path, ec);
    return FromErrorCode(ec);
}

OpResult CreateFolders(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return FromErrorCode(ec);
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0 || errno == ENOENT; }

// Unlike RemoveFile, this reports a missing path as a failure.
bool RemoveEmptyFolder(const std::string& path) { return rmdir(path.c_str()) == 0; }

std::optional<std::string> RealPath(const std::string& path) {
    std::error_code ec;
    const auto real = std::filesystem::canonical(path, ec);
    if (ec) return std::nullopt;
    return real.string();
}

std::string AbsolutePath(const std::string& name) {
    if (name.empty() || name.front() == '/') return name;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return name;
    const std::string dir = cwd;
    // A working folder of "/" already ends in the slash, so "a" becomes "/a" and not "//a".
    return dir == "/" ? dir + name : dir + "/" + name;
}

std::string AbsoluteNormalPath(const std::string& name) {
    return std::filesystem::absolute(name).lexically_normal().string();
}

}  // namespace brx
