/*
 * Translates between DOS attribute numbers and what Linux keeps for a file: its mode and one
 * extended attribute. Reading goes from stat data and the attribute's parsed text into
 * AttributesFromMode, which merges both. Setting first computes the current bits the same way,
 * then changes just what differs, so the order of its chmod and setxattr calls matters. No state
 * is kept between calls.
 */
#include "platform/file_attributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "base/path_split.h"
#include "platform/dos_attrib.h"

namespace brx {

namespace {

// The bits taken from the extended attribute; read-only and directory come from the mode instead.
constexpr std::uint32_t kDosBits = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

}  // namespace

std::optional<std::uint32_t> ParseDosAttrib(std::string_view value) {
    const auto nul = value.find('\0');
    if (nul != std::string_view::npos) value = value.substr(0, nul);
    // "0x" plus one to eight digits: more would shift bits out of the 32-bit result.
    if (value.size() < 3 || value.size() > 10 || value[0] != '0' || (value[1] != 'x' && value[1] != 'X'))
        return std::nullopt;
    std::uint32_t bits = 0;
    for (char c : value.substr(2)) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return std::nullopt;
        // "0x23" gives 2, then 2 * 16 + 3 = 35: archive, hidden and read-only.
        bits = bits << 4 | static_cast<std::uint32_t>(digit);
    }
    return bits;
}

namespace {

template <typename Getter>
std::optional<std::uint32_t> ReadDosAttribWith(Getter get) {
    // Samba's binary form is a few dozen bytes; the text form is at most "0xffffffff".
    char buffer[256];
    const ssize_t n = get(buffer, sizeof buffer);
    // An absent attribute, an empty one and one larger than the buffer (ERANGE) all end here, so
    // the caller falls back to the defaults.
    if (n <= 0) return std::nullopt;
    return ParseDosAttrib(std::string_view(buffer, static_cast<std::size_t>(n)));
}

}  // namespace

std::optional<std::uint32_t> ReadDosAttrib(const std::string& path) {
    return ReadDosAttribWith([&](char* b, std::size_t s) { return getxattr(path.c_str(), kDosAttribName, b, s); });
}

std::optional<std::uint32_t> ReadDosAttrib(int fd) {
    return ReadDosAttribWith([&](char* b, std::size_t s) { return fgetxattr(fd, kDosAttribName, b, s); });
}

std::uint32_t AttributesFromMode(mode_t mode, std::string_view name, std::optional<std::uint32_t> dosAttrib) {
    std::uint32_t bits = 0;
    if (dosAttrib) {
        // A stored value replaces the defaults entirely: with "0x0" a file named .profile is not
        // hidden. A stored read-only bit is dropped, as the mode decides that.
        bits = *dosAttrib & kDosBits;
    } else {
        if (S_ISREG(mode)) bits |= FILE_ATTRIBUTE_ARCHIVE;
        if (!name.empty() && name.front() == '.') bits |= FILE_ATTRIBUTE_HIDDEN;
    }
    // One write bit of any class is enough to make the file count as writable.
    if ((mode & kWriteBits) == 0) bits |= FILE_ATTRIBUTE_READONLY;
    if (S_ISDIR(mode)) bits |= FILE_ATTRIBUTE_DIRECTORY;
    return bits;
}

bool GetFileAttributes(const std::string& path, std::uint32_t& attributes) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return false;
    attributes = AttributesFromMode(st.st_mode, FileNameOf(path), ReadDosAttrib(path));
    return true;
}

OpResult SetFileAttributes(const std::string& path, std::uint32_t attributes) {
    return SetFileAttributesOf(path, FileNameOf(path), attributes);
}

OpResult SetFileAttributesOf(const std::string& path, std::string_view name, std::uint32_t attributes) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return ErrnoResult("stat " + path, errno);
    const std::uint32_t current = AttributesFromMode(st.st_mode, name, ReadDosAttrib(path));
    const bool readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    const bool wasReadOnly = (current & FILE_ATTRIBUTE_READONLY) != 0;

    // Writing a user xattr needs write permission: lift read-only before, set it after.
    if (wasReadOnly && !readOnly && chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR) != 0)
        return ErrnoResult("chmod " + path, errno);
    // Skipped when these three bits stay the same, so a change of read-only alone also works
    // without xattr support.
    if ((current & kDosBits) != (attributes & kDosBits)) {
        // Hidden and read-only on a folder are stored as 0x2 + 0x1 + 0x10 = "0x13".
        const std::uint32_t stored = (attributes & (kDosBits | FILE_ATTRIBUTE_READONLY)) |
                                     (S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0);
        char text[16];
        const int length = std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(stored));
        // With its NUL, as Samba's own value begins; readers of the bare text accept it too.
        if (setxattr(path.c_str(), kDosAttribName, text, static_cast<std::size_t>(length) + 1, 0) != 0) {
            // Saved first, because the chmod below may overwrite errno.
            const int err = errno;
            if (wasReadOnly && !readOnly) chmod(path.c_str(), st.st_mode & 07777);  // leave it as it was
            return ErrnoResult("set hidden/system/archive of " + path, err);
        }
    }
    // Mode 0644 becomes 0444; lifting read-only later gives 0644 again, but 0664 also comes back
    // as 0644.
    if (!wasReadOnly && readOnly && chmod(path.c_str(), st.st_mode & 07777 & ~kWriteBits) != 0)
        return ErrnoResult("chmod " + path, errno);
    return OpResult::Ok();
}

}  // namespace brx
