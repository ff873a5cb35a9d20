#pragma once
// Writing whole files so that an interrupted run never leaves a torn one: every file goes in
// under a temporary name in its own folder, is flushed and then renamed into place.
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace brx {

// Writes bytes to path (its folders created as needed) with the given permission bits.
OpResult WriteFileAtomically(const std::string& path, std::string_view bytes, unsigned mode = 0644);
// The same with size bytes taken from in; fails, leaving nothing, when in holds fewer.
OpResult WriteFileAtomically(const std::string& path, std::istream& in, std::uint64_t size,
                             unsigned mode);

// Replaces the text of a file that other programs share (mimeapps.list, uca.xml): a symbolic
// link is followed, so a linked file is changed where it lives, and an existing file keeps
// its permission bits.
OpResult RewriteSharedFile(const std::string& path, std::string_view bytes);

}  // namespace brx
