/*
 * Cuts paths by searching for '/' alone; apart from the literal "/", the returned views point into
 * the caller's bytes and live no longer than they do.
 */
#include "base/path_split.h"

namespace brx {

PathSplit SplitAtLastSlash(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return {false, {}, path};
    // "/a" gives "/" and "a"; "a/b/" gives "a/b" and an empty name.
    return {true, slash == 0 ? path.substr(0, 1) : path.substr(0, slash), path.substr(slash + 1)};
}

std::string_view FolderOf(std::string_view path) {
    const PathSplit split = SplitAtLastSlash(path);
    return split.hasFolder ? split.folder : std::string_view("/");
}

std::string_view WithoutTrailingSlashes(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return path;
}

std::string_view FileNameOf(std::string_view path) { return SplitAtLastSlash(WithoutTrailingSlashes(path)).name; }

}  // namespace brx
