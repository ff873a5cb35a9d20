#pragma once
// The recycle bin: the freedesktop.org Trash. Files on the home file system go to
// $XDG_DATA_HOME/Trash (default ~/.local/share/Trash), others to $topdir/.Trash-$uid,
// each with its .trashinfo, so any desktop can restore them.
#include <string>

#include "platform/error.h"

namespace brx {

// Moves one file to the trash. Never reports success unless the file is in the trash.
OpResult MoveToTrash(const std::string& path);

}  // namespace brx
