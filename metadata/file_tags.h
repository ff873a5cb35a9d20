#pragma once
// What the tag readers take from one file: the tags of metadata/tag_names.h and the moment
// it was taken or recorded, as the camera's (or the tag's) wall clock gave it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "metadata/tag_names.h"

namespace brx {

// A calendar moment without a time zone; every field within its calendar range.
struct TakenTime {
    std::uint16_t year = 0;
    std::uint8_t month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::uint16_t millisecond = 0;
    friend bool operator==(const TakenTime&, const TakenTime&) = default;
};

// A date and time as the formats write it: "2024:06:01 14:30:05" (Exif), "2024-06-01T14:30:05.25+02:00"
// (XMP, ISO 8601), "UTC 2024-06-01 14:30:05", "2024", "2024-06". Text before the year and a
// time zone after the time are ignored; missing parts are the start of their period. Nothing
// for a text with no year, a zero date ("0000:00:00 00:00:00") or a field out of its range.
std::optional<TakenTime> ParseTakenTime(std::string_view text);

struct FileTags {
    std::array<std::string, kTagCount> values;  // empty where the file has no such tag
    std::optional<TakenTime> taken;
    // Why the file could not be read, or empty: a file of a known kind that turned out
    // damaged or no such file at all, or no regular file. A kind no reader knows is no failure.
    std::string failure;

    std::string& operator[](TagId tag) { return values[static_cast<std::size_t>(tag)]; }
    const std::string& operator[](TagId tag) const { return values[static_cast<std::size_t>(tag)]; }
};

// What to read: the tags of the mask and, with taken, the moment.
struct TagRequest {
    TagMask tags = 0;
    bool taken = false;
    bool Any() const { return taken || (tags & ~TagBit(TagId::Folder)) != 0; }
};

// The file kinds the readers know, chosen by the name's extension (ASCII case ignored).
enum class TagFamily : std::uint8_t { None, Photo, Audio, Video };
TagFamily FamilyOfExtension(std::string_view extension);

// Reads what request asks of the file at path, whose name has extension (without its dot).
// Never throws and never waits on anything but the disk; a file is read as far as its
// library needs for its headers. Folder is left to the caller.
FileTags ReadFileTags(const std::string& path, std::string_view extension, const TagRequest& request);

// Reads the same from bytes in memory as a file of family; for the fuzz harnesses.
FileTags ReadTagsFromBytes(TagFamily family, std::string_view extension, const std::string& bytes);

// The text a tag gives in a name: leading and trailing blanks and NULs dropped, each character
// that cannot stand in a file name ('/', '\', ':', '*', '?', '"', '<', '>', '|' and control
// characters) replaced by '_'.
std::string NameSafeTagText(std::string_view text);

}  // namespace brx
