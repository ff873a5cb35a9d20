#pragma once
// The four attribute bits of a file, kept as the numbers the options sets and list files
// store (read-only 1, hidden 2, system 4, archive 32). Read-only lives
// in the write permission bits; hidden, system and archive in the extended attribute
// user.DOSATTRIB ("0x" + hex), the convention Samba and Wine share.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace brx {

inline constexpr std::uint32_t FILE_ATTRIBUTE_READONLY = 0x1;
inline constexpr std::uint32_t FILE_ATTRIBUTE_HIDDEN = 0x2;
inline constexpr std::uint32_t FILE_ATTRIBUTE_SYSTEM = 0x4;
inline constexpr std::uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr std::uint32_t FILE_ATTRIBUTE_ARCHIVE = 0x20;

// Attributes of the file at path (following a final symlink). Without user.DOSATTRIB:
// archive for regular files, hidden for names beginning with '.'. Returns false when the
// file cannot be examined.
bool GetFileAttributes(const std::string& path, std::uint32_t& attributes);

// Sets read-only (clears all write bits / restores the owner's write bit) and writes
// hidden, system, archive into user.DOSATTRIB. Fails on a file system without user xattrs
// when any of those three bits would differ from what the file shows now.
OpResult SetFileAttributes(const std::string& path, std::uint32_t attributes);
// The same for the file path reaches when its own name is name (path may be a descriptor's
// /proc/self/fd entry).
OpResult SetFileAttributesOf(const std::string& path, std::string_view name, std::uint32_t attributes);

}  // namespace brx
