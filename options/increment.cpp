/*
 * Converts between separate calendar amounts and one moment counted from the start of 1980, going
 * through SYSTEMTIME fields in both directions.
 */
#include "options/increment.h"

namespace brx {

namespace {
constexpr int kBaseYear = 1980;
}

bool EncodeIncrement(const IncrementAmounts& amounts, FILETIME& encoded) {
    SYSTEMTIME st;
    st.Year = kBaseYear + amounts.Years;
    // Calendar months and days start at 1, so zero amounts give 1 January, and 2 months with 3
    // days give 4 March.
    st.Month = 1 + amounts.Months;
    st.Day = 1 + amounts.Days;
    st.Hour = amounts.Hours;
    st.Minute = amounts.Minutes;
    st.Second = amounts.Seconds;
    st.Milliseconds = 0;
    return SystemTimeToFileTime(st, encoded);
}

bool DecodeIncrement(FILETIME encoded, IncrementAmounts& amounts) {
    SYSTEMTIME st;
    if (!FileTimeToSystemTime(encoded, st)) {
        amounts = IncrementAmounts{};
        return false;
    }
    amounts = IncrementAmounts{st.Year - kBaseYear, st.Month - 1, st.Day - 1,
                         st.Hour,             st.Minute,    st.Second};
    return true;
}

}  // namespace brx
