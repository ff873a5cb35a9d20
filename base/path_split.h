#pragma once
// Paths are '/'-separated byte strings; these cut them without asking the file system.
#include <string_view>

namespace brx {

// A path cut at its last '/': the folder before it ("/" for a name right under the root)
// and the name after it. Without any '/', hasFolder is false, folder is empty and name is
// the whole path.
struct PathSplit {
    bool hasFolder = false;
    std::string_view folder;
    std::string_view name;
};
PathSplit SplitAtLastSlash(std::string_view path);

// The folder part of SplitAtLastSlash, "/" also when the path has no '/'.
std::string_view FolderOf(std::string_view path);

// path without its final '/'s; the root "/" stays itself.
std::string_view WithoutTrailingSlashes(std::string_view path);

// The last component of path, trailing slashes ignored ("" for the root).
std::string_view FileNameOf(std::string_view path);

}  // namespace brx
