#pragma once
// The small text forms every output of brixtol-cli shares: escaped text fields, ISO 8601
// times and the four-letter attribute column.
#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/shared_text.h"
#include "metadata/file_tags.h"
#include "platform/filetime.h"

namespace brx::cli {

// Backslash, tab, line feed and carriage return as \\ \t \n \r, so that a field never
// breaks a tab-separated line.
std::string EscapeField(const std::string& text);
void AppendEscaped(std::string& out, std::string_view text);

// Escaped paths of files, one after another, as JoinPath(dir, JoinFileName(baseName,
// extension)) forms them, without forming them. It keeps the escaped text of the last
// folder, as a list comes folder by folder.
class EscapedPaths {
public:
    void Append(std::string& out, const SharedText& dir, std::string_view baseName, std::string_view extension);

private:
    const std::string* dir_ = nullptr;  // the text of the last folder
    std::string dirText_;               // escaped, with the '/' before the name
};

// n in decimal, as std::to_string writes it.
template <std::integral Number>
void AppendDecimal(std::string& out, Number n) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

// A UTC FILETIME as "YYYY-MM-DDTHH:MM:SSZ"; "-" when it is beyond the calendar.
std::string FormatUtcTime(FILETIME utc);
void AppendUtcTime(std::string& out, FILETIME utc);
// A local wall-clock FILETIME (the set times of an options set) as "YYYY-MM-DDTHH:MM:SS".
std::string FormatLocalTime(FILETIME local);

// "R", "A", "S", "H" for read-only, archive, system and hidden, "_" for each one off, in
// the order of the grids' attribute column.
std::string FormatAttributes(std::uint32_t attributes);
void AppendAttributes(std::string& out, std::uint32_t attributes);
// The last four columns of a list or preview line: attributes, then the three UTC times,
// each after a tab. It keeps the text of each column's last second, as neighbouring files
// mostly share their times to the second and the calendar is the dearest part of a line.
class StampColumns {
public:
    void Append(std::string& out, std::uint32_t attributes, FILETIME created, FILETIME accessed, FILETIME written);

private:
    struct LastTime {
        FILETIME second = ~FILETIME{0};  // no time's second: every time is formatted at first
        std::string text;
    };
    LastTime last_[3];
};

// A file's taken time as YYYY-MM-DDTHH:MM:SS (its own clock, no zone), "-" for none.
std::string FormatTakenTime(const TakenTime* taken);

}  // namespace brx::cli
