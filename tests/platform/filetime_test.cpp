/*
 * Checks the conversions between FILETIME ticks (100 ns units counted from 1601), calendar fields,
 * timespec and local time. Expected values come from literals and from the C library's timegm and
 * gmtime_r. Fields builds the calendar inputs for these tests. Those that depend on a time zone
 * use the LocalTime fixture, which changes TZ for the whole process, so they must call SetZone
 * before converting.
 */
#include "platform/filetime.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/scoped_env.h"

namespace brx {
namespace {

// What FILETIME a UTC calendar time must give, from the C library's own calendar.
FILETIME ReferenceFileTime(const SYSTEMTIME& st) {
    tm t{};
    t.tm_year = st.Year - 1900;
    t.tm_mon = st.Month - 1;
    t.tm_mday = st.Day;
    t.tm_hour = st.Hour;
    t.tm_min = st.Minute;
    t.tm_sec = st.Second;
    // The sum is signed because timegm is negative before 1970: 1601-01-01 gives -11,644,473,600,
    // which the offset brings to exactly 0. Only then is the cast to an unsigned tick count sound.
    const std::int64_t seconds = static_cast<std::int64_t>(timegm(&t)) + 11'644'473'600LL;
    return static_cast<FILETIME>(seconds) * 10'000'000ULL + static_cast<FILETIME>(st.Milliseconds) * 10'000ULL;
}

int ReferenceWeekday(const SYSTEMTIME& st) {
    tm t{};
    t.tm_year = st.Year - 1900;
    t.tm_mon = st.Month - 1;
    t.tm_mday = st.Day;
    time_t s = timegm(&t);
    // The weekday depends on the date alone, so the time of day stays zero. Sunday is 0.
    gmtime_r(&s, &t);
    return t.tm_wday;
}

// Nothing is checked here, so bad values such as month 13 reach the conversion under test.
// DayOfWeek is not assigned; expected weekdays come from ReferenceWeekday.
SYSTEMTIME Fields(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    SYSTEMTIME st;
    st.Year = y;
    st.Month = mo;
    st.Day = d;
    st.Hour = h;
    st.Minute = mi;
    st.Second = s;
    st.Milliseconds = ms;
    return st;
}

TEST(FileTime, KnownMoments) {
    FILETIME ft = 1;
    ASSERT_TRUE(SystemTimeToFileTime(Fields(1980, 1, 1), ft));
    // 1980 starts 3,652 days, or 315,532,800 s, after 1970. Adding 11,644,473,600 s and
    // multiplying by 10,000,000 gives 119600064000000000, the hex value below.
    EXPECT_EQ(ft, kFileTime1980);
    EXPECT_EQ(ft, 0x01A8E79FE1D58000ULL);
    // ft still holds the 1980 value, so the zero expected next must have been written by this
    // call.
    ASSERT_TRUE(SystemTimeToFileTime(Fields(1601, 1, 1), ft));
    EXPECT_EQ(ft, 0u);
    ASSERT_TRUE(SystemTimeToFileTime(Fields(1970, 1, 1), ft));
    EXPECT_EQ(ft, 116444736000000000ULL);
    SYSTEMTIME st;
    ASSERT_TRUE(FileTimeToSystemTime(0, st));
    EXPECT_EQ(st.DayOfWeek, 1);  // 1601-01-01 was a Monday
}

TEST(FileTime, CalendarRoundTripsAgreeWithTheCLibrary) {
    // Chosen around the leap year rules: 1900 and 2100 have no 29 February, 1996, 2000 and 2024
    // do. The first and last entries lie at the two ends of the accepted range.
    const SYSTEMTIME cases[] = {
        Fields(1601, 1, 1, 0, 0, 0, 1), Fields(1899, 12, 31, 23, 59, 59, 999), Fields(1900, 2, 28, 12),
        Fields(1900, 3, 1),             Fields(1969, 12, 31, 23, 59, 59, 500), Fields(1970, 1, 1, 0, 0, 1),
        Fields(1996, 2, 29, 6, 7, 8, 9), Fields(2000, 2, 29, 23, 59, 59),      Fields(2000, 12, 31),
        Fields(2024, 2, 29, 12, 34, 56, 789), Fields(2100, 3, 1),              Fields(30827, 12, 31, 23, 59, 59, 999),
    };
    for (const SYSTEMTIME& in : cases) {
        SCOPED_TRACE(std::to_string(in.Year) + "-" + std::to_string(in.Month) + "-" + std::to_string(in.Day));
        FILETIME ft = 0;
        ASSERT_TRUE(SystemTimeToFileTime(in, ft));
        // Comparing with the reference before converting back keeps matching errors in the two
        // directions from cancelling out.
        EXPECT_EQ(ft, ReferenceFileTime(in));
        SYSTEMTIME out;
        ASSERT_TRUE(FileTimeToSystemTime(ft, out));
        EXPECT_EQ(out.Year, in.Year);
        EXPECT_EQ(out.Month, in.Month);
        EXPECT_EQ(out.Day, in.Day);
        EXPECT_EQ(out.Hour, in.Hour);
        EXPECT_EQ(out.Minute, in.Minute);
        EXPECT_EQ(out.Second, in.Second);
        EXPECT_EQ(out.Milliseconds, in.Milliseconds);
        EXPECT_EQ(out.DayOfWeek, ReferenceWeekday(in));
    }
}

TEST(FileTime, RefusesFieldsOutOfRange) {
    const SYSTEMTIME cases[] = {
        Fields(1600, 12, 31), Fields(30828, 1, 1),  Fields(2000, 0, 1),  Fields(2000, 13, 1),
        Fields(2000, 1, 0),   Fields(2000, 1, 32),  Fields(2001, 2, 29), Fields(1900, 2, 29),
        Fields(2000, 2, 30),  Fields(2023, 4, 31),  Fields(2000, 1, 1, 24), Fields(2000, 1, 1, -1),
        Fields(2000, 1, 1, 0, 60), Fields(2000, 1, 1, 0, 0, 60), Fields(2000, 1, 1, 0, 0, 0, 1000),
        Fields(2000, 1, 1, 0, 0, 0, -1),
    };
    for (const SYSTEMTIME& in : cases) {
        // A marker value: a refused conversion must leave the output as it was.
        FILETIME ft = 12345;
        EXPECT_FALSE(SystemTimeToFileTime(in, ft)) << in.Year << "-" << in.Month << "-" << in.Day << " " << in.Hour
                                                   << ":" << in.Minute << ":" << in.Second << "." << in.Milliseconds;
        EXPECT_EQ(ft, 12345u);
    }
}

TEST(FileTime, RefusesValuesBeyondTheLastYear) {
    FILETIME last = 0;
    ASSERT_TRUE(SystemTimeToFileTime(Fields(30827, 12, 31, 23, 59, 59, 999), last));
    SYSTEMTIME st;
    // The last millisecond spans 10,000 ticks, so 9,999 more still fall in year 30827 and one
    // further tick starts 30828, which is refused.
    EXPECT_TRUE(FileTimeToSystemTime(last + 9'999, st));
    EXPECT_FALSE(FileTimeToSystemTime(last + 10'000, st));
    EXPECT_FALSE(FileTimeToSystemTime(~FILETIME{0}, st));
}

TEST(FileTime, TimespecConversions) {
    struct Case {
        timespec ts;
        FILETIME ft;
    };
    // tv_nsec counts forward even when tv_sec is negative: {-1, 500'000'000} is half a second
    // before 1970, hence 5,000,000 ticks less.
    const Case cases[] = {
        {{0, 0}, 116444736000000000ULL},
        {{1, 999'999'999}, 116444736000000000ULL + 19'999'999},  // below 100 ns is cut off
        {{-1, 500'000'000}, 116444736000000000ULL - 5'000'000},
        {{-11'644'473'600LL, 0}, 0},
        {{-11'644'473'601LL, 0}, 0},  // before 1601 clamps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ts.tv_sec) + "." + std::to_string(c.ts.tv_nsec));
        EXPECT_EQ(FileTimeFromTimespec(c.ts), c.ft);
    }
    // Half a second before 1970 plus 3 ticks (300 ns). The seconds must round down to -1 so that
    // tv_nsec stays within 0 to 999,999,999; rounding towards zero would leave a negative
    // nanosecond part.
    const timespec back = TimespecFromFileTime(116444736000000000ULL - 5'000'000 + 3);
    EXPECT_EQ(back.tv_sec, -1);
    EXPECT_EQ(back.tv_nsec, 500'000'300);
}

// Runs each test in a chosen time zone and puts the caller's zone back afterwards.
class LocalTime : public ::testing::Test {
protected:
    void SetZone(const char* zone) {
        zone_.Set(zone);
        // The C library keeps the zone it last read, so a changed TZ has to be followed by tzset
        // to take effect reliably.
        tzset();
    }
    void TearDown() override {
        zone_.Restore();
        tzset();
    }
    // Turns fields into ticks without applying a zone, so it serves for UTC and for local
    // wall-clock times alike. It uses EXPECT because a fatal ASSERT cannot be used in a function
    // that returns a value.
    static FILETIME At(int y, int mo, int d, int h, int mi = 0) {
        FILETIME ft = 0;
        EXPECT_TRUE(SystemTimeToFileTime(Fields(y, mo, d, h, mi), ft));
        return ft;
    }

private:
    test::ScopedEnv zone_{"TZ"};
};

TEST_F(LocalTime, FollowsTheZoneIncludingDaylightSavingAndOldDates) {
    SetZone("Europe/Berlin");
    struct Case {
        FILETIME utc;
        FILETIME local;
    };
    const Case cases[] = {
        {At(2024, 1, 15, 12), At(2024, 1, 15, 13)},  // winter: +1
        {At(2024, 7, 15, 12), At(2024, 7, 15, 14)},  // summer: +2
        {At(1960, 7, 1, 12), At(1960, 7, 1, 13)},    // before 1970, no daylight saving then
        {At(1947, 6, 1, 12), At(1947, 6, 1, 15)},    // the post-war double summer time
    };
    for (const Case& c : cases) {
        FILETIME local = 0, utc = 0;
        // The extra 1,234 ticks (123.4 µs) must come through both directions unchanged; going
        // through whole seconds alone would lose them.
        ASSERT_TRUE(FileTimeToLocalFileTime(c.utc + 1234, local));
        EXPECT_EQ(local, c.local + 1234);
        ASSERT_TRUE(LocalFileTimeToFileTime(c.local + 1234, utc));
        EXPECT_EQ(utc, c.utc + 1234);
    }
}

TEST_F(LocalTime, ClockChangesGiveAnAnswer) {
    SetZone("Europe/Berlin");
    FILETIME utc = 0;
    // 02:30 on 2024-03-31 does not exist there, 02:30 on 2024-10-27 happens twice.
    ASSERT_TRUE(LocalFileTimeToFileTime(At(2024, 3, 31, 2, 30), utc));
    // Either offset is accepted: 02:30 read as +2 is 00:30 UTC, read as +1 it is 01:30 UTC. The
    // same holds for the repeated hour below.
    EXPECT_TRUE(utc == At(2024, 3, 31, 0, 30) || utc == At(2024, 3, 31, 1, 30));
    ASSERT_TRUE(LocalFileTimeToFileTime(At(2024, 10, 27, 2, 30), utc));
    EXPECT_TRUE(utc == At(2024, 10, 27, 0, 30) || utc == At(2024, 10, 27, 1, 30));
}

TEST_F(LocalTime, TheSecondBefore1970IsNotAnError) {
    SetZone("UTC");
    // This is time_t -1, the value mktime also returns on failure, so the result alone cannot tell
    // an error from this valid second.
    const FILETIME lastSecond = 116444736000000000ULL - 10'000'000;
    FILETIME utc = 0;
    ASSERT_TRUE(LocalFileTimeToFileTime(lastSecond, utc));
    EXPECT_EQ(utc, lastSecond);
}

TEST_F(LocalTime, CurrentTimesAgree) {
    SetZone("Asia/Tokyo");  // +9 all year
    // The two UTC readings bracket the local one, so the test needs no exact match, only a clock
    // that is not set back meanwhile.
    const FILETIME before = CurrentFileTime();
    const SYSTEMTIME local = CurrentLocalSystemTime();
    const FILETIME after = CurrentFileTime();
    FILETIME localFt = 0;
    // The conversion knows no zones, so local fields give UTC ticks plus nine hours.
    ASSERT_TRUE(SystemTimeToFileTime(local, localFt));
    const FILETIME nine = 9ULL * 3600 * kFileTimeTicksPerSecond;
    EXPECT_GE(localFt + 10'000, before + nine);  // milliseconds are cut off
    EXPECT_LE(localFt, after + nine);
}

}  // namespace
}  // namespace brx
