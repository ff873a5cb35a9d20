#pragma once
// FILETIME: 100-nanosecond intervals since 1601-01-01 00:00:00, as every record and stored
// format of Brixtol keeps its times. Conversions to calendar fields, timespec and local time.
#include <cstdint>
#include <ctime>

namespace brx {

using FILETIME = std::uint64_t;

// Calendar fields of one moment. DayOfWeek: 0 = Sunday. Filled on output, ignored on input.
struct SYSTEMTIME {
    int Year = 1601;
    int Month = 1;  // 1..12
    int DayOfWeek = 0;
    int Day = 1;  // 1..31
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Milliseconds = 0;
};

// The FILETIME of 1980-01-01 00:00:00, the zero of an options-set increment.
inline constexpr FILETIME kFileTime1980 = 0x01A8E79FE1D58000ULL;
inline constexpr FILETIME kFileTimeTicksPerSecond = 10'000'000ULL;

// Fails (returns false) when the value is beyond year 30827, the last whole year a FILETIME
// reaches.
bool FileTimeToSystemTime(FILETIME ft, SYSTEMTIME& st);
// Refuses fields out of range (month 1..12, day 1..days of that month, hour 0..23,
// minute 0..59, second 0..59, ms 0..999, year 1601..30827): returns false, ft untouched.
bool SystemTimeToFileTime(const SYSTEMTIME& st, FILETIME& ft);

// timespec (seconds since 1970 UTC) <-> FILETIME. Times before 1601 clamp to 0.
FILETIME FileTimeFromTimespec(const timespec& ts);
timespec TimespecFromFileTime(FILETIME ft);

// Local wall-clock time <-> UTC, with the user's time zone (TZ), as localtime_r/mktime see it.
bool LocalFileTimeToFileTime(FILETIME local, FILETIME& utc);
bool FileTimeToLocalFileTime(FILETIME utc, FILETIME& local);

// The clock now, as UTC and as local wall-clock time.
FILETIME CurrentFileTime();
SYSTEMTIME CurrentLocalSystemTime();

}  // namespace brx
