#pragma once
// Files and folders that a program run by this user may act on: owned by this user or by
// root, and writable by nobody else (a group counts as others unless it is the user's own
// private group). What others can change could have been put there by them.
#include <optional>
#include <string>

#include "platform/error.h"

namespace brx {

// Whether the file or folder open as fd is closed to others so.
bool IsClosedToOthers(int fd);

// The first folder, from path itself up to "/", that others can change or that others could
// move away with path in it; nothing when there is none. Folders that do not exist yet are
// passed over; path is a real one (a symbolic link on the way counts as open). Above path, a folder open to all may still be sticky (as /tmp), which keeps
// others from moving what they do not own.
std::optional<std::string> FolderOpenToOthers(const std::string& path);

// Reads the regular file name of the folder open as dirFd (not through a link), only when
// both the file and the folder are closed to others.
OpResult ReadTrustedFileAt(int dirFd, const std::string& name, std::string& bytes);

}  // namespace brx
