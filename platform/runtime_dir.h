#pragma once
// The user's private runtime folder, where the single-instance lock, the hand-over socket
// and the list file of the file-manager extension live: $XDG_RUNTIME_DIR/brixtol, else
// brixtol-<uid> in the temporary directory. It is created 0700 when missing and used only
// when it is a real folder (not a symbolic link) owned by this user that nobody else can
// enter, so that another user can neither plant files in it nor read them. Should another
// user hold brixtol-<uid> in the temporary directory, brixtol-<uid>-XXXXXX of a private name
// serves instead, the one found through the lock that a running instance holds in it.
#include <optional>
#include <string>

namespace brx {

// File names inside the folder.
inline constexpr const char* kInstanceLockName = "Brixtol_Mutex_Object";
inline constexpr const char* kTransferSocketName = "Brixtol_Transfer";
inline constexpr const char* kHandOverListName = "Brixtol.tmp";

// The folder's path, created when missing; nothing when no such folder can be had safely.
std::optional<std::string> PrivateRuntimeDir();

// The list file the file-manager extension writes in that folder.
std::string HandOverListFile(const std::string& runtimeDir);

}  // namespace brx
