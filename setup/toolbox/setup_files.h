#pragma once
// File writing for setup: every file goes in under a temporary name in its own folder and is
// renamed into place, so an interrupted installation never leaves a torn file.
#include <sys/types.h>

#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace brx::setup {

// Writes bytes to path (its folders created as needed) with the given permission bits.
OpResult WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t mode = 0644);
// The same with size bytes taken from in; fails, leaving nothing, when in holds fewer.
OpResult WriteFileAtomically(const std::string& path, std::istream& in, std::uint64_t size,
                             mode_t mode);

// Replaces the text of a file that other programs share (mimeapps.list, uca.xml): a symbolic
// link is followed, so a linked file is changed where it lives, and an existing file keeps
// its permission bits.
OpResult RewriteSharedFile(const std::string& path, std::string_view bytes);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Removes a file or a symbolic link (never what a link points to); a missing one is fine.
bool RemoveFile(const std::string& path);

// The folder part of a path ("/a/b" for "/a/b/c"; "/" for "/c").
std::string ParentFolder(const std::string& path);

// The folder of the running program file.
std::string OwnProgramFolder();

}  // namespace brx::setup
