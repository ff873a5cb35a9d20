#pragma once
// The recycle bin: the freedesktop.org Trash. Files on the home file system go to
// $XDG_DATA_HOME/Trash (default ~/.local/share/Trash), others to $topdir/.Trash-$uid,
// each with its .trashinfo, so any desktop can restore them.
#include <string>

#include "platform/error.h"

namespace brx {

// Moves one file to the trash. Never reports success unless the file is in the trash; then
// trashedAt (when given) names where it stands there.
OpResult MoveToTrash(const std::string& path, std::string* trashedAt = nullptr);

// True when folder is the "files" folder of a trash of this user: the home trash, or
// $top/.Trash-$uid or $top/.Trash/$uid of another file system.
bool IsTrashFilesFolder(const std::string& folder);

// The .trashinfo of the file at trashedAt in a trash ("<trash>/files/NAME").
std::string TrashInfoOf(const std::string& trashedAt);

}  // namespace brx
