#pragma once
// The pieces attribute reading is made of, shared by GetFileAttributes, the file probe and
// the directory listing (each already holds the stat data or an open descriptor).
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brx {

// The name of the extended attribute that keeps hidden, system and archive.
inline constexpr const char* kDosAttribName = "user.DOSATTRIB";

// Parses a user.DOSATTRIB value: "0x" + hex digits, ended by the value's end or a NUL
// (Samba's binary form begins with that text and a NUL). Anything else: nullopt.
std::optional<std::uint32_t> ParseDosAttrib(std::string_view value);

// Reads and parses user.DOSATTRIB; nullopt when absent, unreadable or not understood.
std::optional<std::uint32_t> ReadDosAttrib(const std::string& path);
std::optional<std::uint32_t> ReadDosAttrib(int fd);

// The attribute bits of a file with this mode and name: read-only from the write bits,
// directory from the type, hidden/system/archive from dosAttrib, else the defaults
// (archive for regular files, hidden for names beginning with '.').
std::uint32_t AttributesFromMode(mode_t mode, std::string_view name, std::optional<std::uint32_t> dosAttrib);

}  // namespace brx
