#pragma once
// The small text forms every output of brixtol-cli shares: escaped text fields, ISO 8601
// times and the four-letter attribute column.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/filetime.h"

namespace brx::cli {

// Backslash, tab, line feed and carriage return as \\ \t \n \r, so that a field never
// breaks a tab-separated line.
std::string EscapeField(const std::string& text);
void AppendEscaped(std::string& out, std::string_view text);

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
// each after a tab.
void AppendStampColumns(std::string& out, std::uint32_t attributes, FILETIME created, FILETIME accessed,
                        FILETIME written);

}  // namespace brx::cli
