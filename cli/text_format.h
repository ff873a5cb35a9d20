#pragma once
// The small text forms every output of brixtol-cli shares: escaped text fields, ISO 8601
// times and the four-letter attribute column.
#include <cstdint>
#include <string>

#include "platform/filetime.h"

namespace brx::cli {

// Backslash, tab, line feed and carriage return as \\ \t \n \r, so that a field never
// breaks a tab-separated line.
std::string EscapeField(const std::string& text);

// A UTC FILETIME as "YYYY-MM-DDTHH:MM:SSZ"; "-" when it is beyond the calendar.
std::string FormatUtcTime(FILETIME utc);
// A local wall-clock FILETIME (the set times of an options set) as "YYYY-MM-DDTHH:MM:SS".
std::string FormatLocalTime(FILETIME local);

// "R", "A", "S", "H" for read-only, archive, system and hidden, "_" for each one off, in
// the order of the grids' attribute column.
std::string FormatAttributes(std::uint32_t attributes);

}  // namespace brx::cli
