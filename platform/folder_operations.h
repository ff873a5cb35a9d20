#pragma once
// Folders and paths as the file system sees them: creating and removing, resolving links.
#include <optional>
#include <string>

#include "platform/error.h"

namespace brx {

// Creates the folder path (0755 at most: others may not write in it); its parent must exist.
// An existing folder is fine.
OpResult CreateFolder(const std::string& path);
// Creates the folder path with every missing folder above it.
OpResult CreateFolders(const std::string& path);

// Removes a file or a symbolic link (never what a link points to); a missing one is fine.
bool RemoveFile(const std::string& path);
// Removes an empty folder.
bool RemoveEmptyFolder(const std::string& path);

// The absolute path with every link resolved; nothing when it does not exist.
std::optional<std::string> RealPath(const std::string& path);
// The same for the part of path that exists, the rest appended as it is; path when even that
// cannot be had.
std::string RealPathOfExisting(const std::string& path);

// A name relative to the working folder made absolute, without resolving links; an empty or
// absolute name, or any name when the working folder is unknown, stays as it is.
std::string AbsolutePath(const std::string& name);
// The same, then with "." and ".." components and doubled slashes folded away as text.
// Throws std::filesystem::filesystem_error when the working folder cannot be had.
std::string AbsoluteNormalPath(const std::string& name);

}  // namespace brx
