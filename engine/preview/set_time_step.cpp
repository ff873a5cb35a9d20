/*
 * Moves a set time on by a decoded increment: years and months first, on the calendar, then days
 * to seconds as one span of ticks. The time is written only once the result proves convertible, so
 * a false return leaves it unchanged.
 */
#include "engine/preview/set_time_step.h"

#include <cstdint>

#include "options/increment.h"

namespace brx {

namespace {

bool IsLeapYear(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(std::int64_t year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool AdvanceSetTime(FILETIME& localTime, FILETIME step) {
    IncrementAmounts amounts;
    // A slot the dialog never set (before 1980) shows as zero amounts there, and adds nothing.
    if (!DecodeIncrement(step, amounts) || amounts.Years < 0) return true;
    SYSTEMTIME st;
    if (!FileTimeToSystemTime(localTime, st)) return false;

    // Counting months from zero carries into the year: November 2023 plus 3 is 24289, giving year
    // 2024, remainder 1, February.
    const std::int64_t months = static_cast<std::int64_t>(st.Year) * 12 + (st.Month - 1) +
                                static_cast<std::int64_t>(amounts.Years) * 12 + amounts.Months;
    const std::int64_t year = months / 12;
    if (year > 30827) return false;
    st.Year = static_cast<int>(year);
    st.Month = static_cast<int>(months % 12) + 1;
    // 31 January plus one month becomes 28 or 29 February; the shortened day stays, so the next
    // monthly step gives 28 or 29 March.
    if (const int last = DaysInMonth(year, st.Month); st.Day > last) st.Day = last;

    FILETIME moved = 0;
    if (!SystemTimeToFileTime(st, moved)) return false;
    const std::uint64_t span =
        ((static_cast<std::uint64_t>(amounts.Days) * 24 + static_cast<std::uint64_t>(amounts.Hours)) * 60 +
         static_cast<std::uint64_t>(amounts.Minutes)) * 60 + static_cast<std::uint64_t>(amounts.Seconds);
    const FILETIME result = moved + span * kFileTimeTicksPerSecond;
    SYSTEMTIME check;
    if (!FileTimeToSystemTime(result, check)) return false;  // beyond the last representable year
    localTime = result;
    return true;
}

}  // namespace brx
