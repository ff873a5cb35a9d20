/*
 * Converts ticks of 100 nanoseconds counted from 1601 to and from calendar fields, timespec and
 * local wall-clock time. The common middle form is signed seconds since 1970 plus a non-negative
 * remainder in ticks: UnixSeconds splits a FILETIME into the two, and FromUnixSeconds joins them
 * again and holds the range check. Calendar dates go through a day count worked out in integer
 * arithmetic alone. For local time, localtime_r and mktime supply the zone's rules, while the
 * ticks below one second bypass them unchanged.
 */
#include "platform/filetime.h"

#include <cstdint>
#include <limits>

namespace brx {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kTicksPerMillisecond = 10'000;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochSeconds = 11'644'473'600;
constexpr int kMinYear = 1601;
constexpr int kMaxYear = 30827;

bool IsLeapYear(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(std::int64_t year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (works for any year, also before 1970).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March here, which puts the leap day at the very end of a year;
    // January and February therefore belong to the year before.
    y -= m <= 2;
    // Rounds down to eras of 400 years (146097 days), for negative years too. 1970-01-01 gives y
    // 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil. Day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp 10 (months
// since March), hence d 1 and m 1; the last term then turns the March-based 1969 into 1970.
void CivilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

// Seconds since 1970 of a FILETIME, plus the ticks below one second.
std::int64_t UnixSeconds(FILETIME ft, std::int64_t& subTicks) {
    subTicks = static_cast<std::int64_t>(ft % kFileTimeTicksPerSecond);
    return static_cast<std::int64_t>(ft / kFileTimeTicksPerSecond) - kUnixEpochSeconds;
}

// FILETIME of seconds since 1970 plus sub-second ticks; false when before 1601 or too large.
bool FromUnixSeconds(std::int64_t seconds, std::int64_t subTicks, FILETIME& ft) {
    const std::int64_t since1601 = seconds + kUnixEpochSeconds;
    if (since1601 < 0) return false;
    // Dividing the limit, rather than multiplying the seconds, keeps the test itself from wrapping
    // round in 64 bits.
    if (static_cast<std::uint64_t>(since1601) >
        (std::numeric_limits<FILETIME>::max() - static_cast<std::uint64_t>(subTicks)) / kFileTimeTicksPerSecond)
        return false;
    ft = static_cast<FILETIME>(since1601) * kFileTimeTicksPerSecond + static_cast<FILETIME>(subTicks);
    return true;
}

}  // namespace

bool FileTimeToSystemTime(FILETIME ft, SYSTEMTIME& st) {
    std::int64_t subTicks = 0;
    const std::int64_t seconds = UnixSeconds(ft, subTicks);
    // Rounds down, so that the second of the day stays in 0..86399 before 1970 as well: second -1
    // is day -1, second 86399, or 23:59:59.
    const std::int64_t days = (seconds >= 0 ? seconds : seconds - (kSecondsPerDay - 1)) / kSecondsPerDay;
    const std::int64_t secondOfDay = seconds - days * kSecondsPerDay;
    std::int64_t year = 0;
    int month = 0, day = 0;
    CivilFromDays(days, year, month, day);
    // Tested before the first field is written, so a refusal leaves st as it was. An unsigned
    // FILETIME cannot lie before 1601, so there is no lower test.
    if (year > kMaxYear) return false;
    st.Year = static_cast<int>(year);
    st.Month = month;
    st.Day = day;
    // 1970-01-01 was a Thursday (4).
    st.DayOfWeek = static_cast<int>(((days % 7) + 7 + 4) % 7);
    st.Hour = static_cast<int>(secondOfDay / 3600);
    st.Minute = static_cast<int>(secondOfDay / 60 % 60);
    st.Second = static_cast<int>(secondOfDay % 60);
    st.Milliseconds = static_cast<int>(subTicks / kTicksPerMillisecond);
    return true;
}

bool SystemTimeToFileTime(const SYSTEMTIME& st, FILETIME& ft) {
    // The order matters: the month must be known to be 1..12 before DaysInMonth uses it as a table
    // index.
    if (st.Year < kMinYear || st.Year > kMaxYear || st.Month < 1 || st.Month > 12 || st.Day < 1 ||
        st.Day > DaysInMonth(st.Year, st.Month) || st.Hour < 0 || st.Hour > 23 || st.Minute < 0 ||
        st.Minute > 59 || st.Second < 0 || st.Second > 59 || st.Milliseconds < 0 || st.Milliseconds > 999)
        return false;
    const std::int64_t seconds = DaysFromCivil(st.Year, st.Month, st.Day) * kSecondsPerDay +
                                 st.Hour * 3600 + st.Minute * 60 + st.Second;
    return FromUnixSeconds(seconds, st.Milliseconds * kTicksPerMillisecond, ft);
}

FILETIME FileTimeFromTimespec(const timespec& ts) {
    // Normalise tv_nsec into 0..999999999 first (negative times may carry negative nanoseconds).
    std::int64_t seconds = ts.tv_sec + ts.tv_nsec / 1'000'000'000;
    std::int64_t nsec = ts.tv_nsec % 1'000'000'000;
    if (nsec < 0) {
        nsec += 1'000'000'000;
        --seconds;
    }
    FILETIME ft = 0;
    if (FromUnixSeconds(seconds, nsec / 100, ft)) return ft;
    // Out of range at either end: times before 1601 become 0, times too late the largest FILETIME.
    return seconds < 0 ? 0 : std::numeric_limits<FILETIME>::max();
}

timespec TimespecFromFileTime(FILETIME ft) {
    std::int64_t subTicks = 0;
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(UnixSeconds(ft, subTicks));
    // The remainder is never negative, so tv_nsec is 0..999999900 even when tv_sec is below zero.
    ts.tv_nsec = static_cast<long>(subTicks * 100);
    return ts;
}

bool FileTimeToLocalFileTime(FILETIME utc, FILETIME& local) {
    std::int64_t subTicks = 0;
    const time_t seconds = static_cast<time_t>(UnixSeconds(utc, subTicks));
    tm fields{};
    if (!localtime_r(&seconds, &fields)) return false;
    FILETIME result = 0;
    // tm_gmtoff is seconds east of UTC, 3600 for a zone one hour ahead. West of UTC the first
    // hours of 1601 would fall below zero; that fails and leaves local untouched.
    if (!FromUnixSeconds(static_cast<std::int64_t>(seconds) + fields.tm_gmtoff, subTicks, result)) return false;
    local = result;
    return true;
}

bool LocalFileTimeToFileTime(FILETIME local, FILETIME& utc) {
    SYSTEMTIME wall;
    if (!FileTimeToSystemTime(local, wall)) return false;
    tm fields{};
    fields.tm_year = wall.Year - 1900;
    fields.tm_mon = wall.Month - 1;
    fields.tm_mday = wall.Day;
    fields.tm_hour = wall.Hour;
    fields.tm_min = wall.Minute;
    fields.tm_sec = wall.Second;
    // Let the zone decide whether daylight saving applies at that moment. A wall-clock time
    // that a DST change skips or repeats gets the offset mktime chooses for it.
    fields.tm_isdst = -1;
    // mktime returns -1 both for failure and for 1969-12-31 23:59:59 UTC; it sets tm_wday
    // only on success.
    fields.tm_wday = -1;
    const time_t seconds = mktime(&fields);
    if (fields.tm_wday < 0) return false;
    FILETIME result = 0;
    // Taken from local itself, since wall holds only whole milliseconds and tm whole seconds.
    const std::int64_t subTicks = static_cast<std::int64_t>(local % kFileTimeTicksPerSecond);
    if (!FromUnixSeconds(static_cast<std::int64_t>(seconds), subTicks, result)) return false;
    utc = result;
    return true;
}

FILETIME CurrentFileTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return FileTimeFromTimespec(now);
}

SYSTEMTIME CurrentLocalSystemTime() {
    const FILETIME utc = CurrentFileTime();
    // Stays UTC if the zone conversion fails.
    FILETIME local = utc;
    FileTimeToLocalFileTime(utc, local);
    SYSTEMTIME st;
    FileTimeToSystemTime(local, st);
    return st;
}

}  // namespace brx
