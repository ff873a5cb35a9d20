/*
 * Checks the coding of an increment as a point in time: the amounts are added to 1 January 1980,
 * 00:00:00, and decoding takes them off again. Amounts are therefore limited to what forms a real
 * calendar date.
 */
#include "options/increment.h"

#include <gtest/gtest.h>

namespace brx {
namespace {

TEST(Increment, ZeroIsTheFirstMomentOf1980) {
    FILETIME encoded = 0;
    ASSERT_TRUE(EncodeIncrement(IncrementAmounts{}, encoded));
    EXPECT_EQ(encoded, 0x01A8E79FE1D58000u);
}

TEST(Increment, EachAmountShiftsItsOwnCalendarField) {
    // The amounts run from years down to seconds. {10, 11, 29, 23, 59, 59} becomes 30 December
    // 1990, 23:59:59, and {0, 1, 27, 0, 0, 0} becomes 28 February 1980.
    const IncrementAmounts cases[] = {
        {0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 1, 0}, {0, 0, 0, 1, 0, 0}, {0, 0, 30, 0, 0, 0},
        {0, 11, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0}, {10, 11, 29, 23, 59, 59}, {0, 1, 27, 0, 0, 0},
    };
    for (const IncrementAmounts& amounts : cases) {
        FILETIME encoded = 0;
        ASSERT_TRUE(EncodeIncrement(amounts, encoded));
        SYSTEMTIME st;
        ASSERT_TRUE(FileTimeToSystemTime(encoded, st));
        EXPECT_EQ(st.Year, 1980 + amounts.Years);
        EXPECT_EQ(st.Month, 1 + amounts.Months);
        EXPECT_EQ(st.Day, 1 + amounts.Days);
        IncrementAmounts decoded;
        ASSERT_TRUE(DecodeIncrement(encoded, decoded));
        EXPECT_EQ(decoded, amounts);
    }
    FILETIME oneSecond = 0;
    ASSERT_TRUE(EncodeIncrement({0, 0, 0, 0, 0, 1}, oneSecond));
    EXPECT_EQ(oneSecond - kFileTime1980, kFileTimeTicksPerSecond);
}

// One month and 30 days would be 31 February, and 12 months would be month 13. A failed encode
// leaves its output as it was, while a failed decode sets all amounts to zero.
TEST(Increment, AmountsThatFormNoDateAreRefused) {
    for (const IncrementAmounts& amounts : {IncrementAmounts{0, 1, 30, 0, 0, 0}, IncrementAmounts{0, 12, 0, 0, 0, 0},
                                      IncrementAmounts{0, 0, 0, 24, 0, 0}, IncrementAmounts{0, 0, 0, 0, 0, -1}}) {
        FILETIME encoded = 77;
        EXPECT_FALSE(EncodeIncrement(amounts, encoded));
        EXPECT_EQ(encoded, 77u);
    }
    IncrementAmounts amounts{1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(DecodeIncrement(~FILETIME{0}, amounts));
    EXPECT_EQ(amounts, IncrementAmounts{});
}

}  // namespace
}  // namespace brx
