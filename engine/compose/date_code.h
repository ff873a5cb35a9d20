#pragma once
// The date code '|' of the name and extension patterns, and the date format language that
// an options set's DateString is written in ("yyyymmdd", "'Shot' yymmdd-hhnn", ...).
#include <cstddef>
#include <string>
#include <string_view>

#include "filelist/brx_file.h"
#include "metadata/file_tags.h"
#include "options/options_record.h"
#include "platform/filetime.h"
#include "platform/regional_settings.h"

namespace brx {

// The longest text one date format produces, in bytes; the rest is dropped.
inline constexpr std::size_t kMaxDateTextLength = 256;

// Formats one moment by the date format language (d, dd, ddd, dddd, ddddd, dddddd, aaa, aaaa,
// m, mm, mmm, mmmm, y, yy, yyyy, h, hh, n, nn, s, ss, t, tt, c, am/pm, a/p, ampm, e, g, '/',
// ':', quoted text; anything else is copied). Never fails; the result holds at most
// kMaxDateTextLength bytes. The era codes: e and ee give the year (the Gregorian calendar
// has one era), g and gg give nothing.
std::string FormatDateTime(std::string_view format, const SYSTEMTIME& moment,
                           const RegionalSettings& settings);

// The check of a DateString before it is stored (options dialog, brixtol-cli): the clock's
// local time now is formatted with it once (empty: "c"); false when that raises an error.
// The language itself refuses no text, so only a failing platform makes a format fail.
bool DateFormatWorks(std::string_view format);
inline constexpr std::string_view kIllegalDateField = "The date field is illegally formatted!";

// The text of one date code for this entry: its last-write time (UTC, unconverted), with
// rfClockDate the local clock now, with rfTakenDate the moment the file's tags say it was
// taken (taken; the last-write time when there is none), formatted by options.DateString (empty: "c") with the
// regional settings in force, and every character that cannot stand in a file name
// ( / \ : * ? " < > | ) replaced by '_'. The result contains no '|'.
std::string MakeDateCode(const TBrxFile& entry, const OptionsSet& options);
// The same text appended to out, for callers that build a name in one buffer.
void AppendDateCode(const TBrxFile& entry, const OptionsSet& options, std::string& out,
                    const TakenTime* taken = nullptr);

}  // namespace brx
