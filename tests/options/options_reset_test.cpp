/*
 * Checks which parts of an options set each reset puts back and which it must leave alone. Every
 * test starts from Changed(), where each field differs from its reset value, so both a forgotten
 * field and one reset by mistake show up.
 */
#include "options/options_reset.h"

#include <gtest/gtest.h>

#include <cstring>

#include "options/increment.h"

namespace brx {
namespace {

// A field added to the set needs a value here that no reset would produce, or the tests can't tell
// whether it was touched.
OptionsSet Changed() {
    OptionsSet set;
    TOptionsRecord& o = set.Options;
    o.Flags = 0x1FFFF;
    o.CaseMode = 4;
    o.Digits = 7;
    o.Step = 9;
    o.Start = 42;
    o.Transport = tpCopy;
    o.DateSet = 7;
    o.DateIncrease = 3;
    o.Padding = 0x5A;
    o.CreationTime = o.AccessTime = o.WriteTime = 123;
    o.CreationStep = o.AccessStep = o.WriteStep = 456;
    o.AttrMask = 0x27;
    o.AttrValue = 0x21;
    o.EditChoice = 3;
    o.Columns = 5;
    set.Name = "n";
    set.Ext = "e";
    set.Path = "/p/";
    set.AddFiles = "/a/";
    set.DateString = "d";
    set.Filters = {"*.jpg"};
    return set;
}

TEST(Reset, NamesClearsAllFlagsAndPatternsButKeepsSearchPlaceDatesAndAttributes) {
    OptionsSet set = Changed();
    ResetNames(set);
    const TOptionsRecord& o = set.Options;
    EXPECT_EQ(o.Flags, 0u);
    EXPECT_EQ(o.CaseMode, 0);
    EXPECT_EQ(o.Digits, 1);
    EXPECT_EQ(o.Step, 1);
    EXPECT_EQ(o.Start, 1);
    EXPECT_EQ(o.Transport, tpLeave);
    EXPECT_EQ(o.EditChoice, 0);
    // The joined text is empty only if all four strings are.
    EXPECT_EQ(set.Name + set.Ext + set.Path + set.DateString, "");
    EXPECT_EQ(set.AddFiles, "/a/");
    EXPECT_EQ(set.Filters, std::vector<std::string>{"*.jpg"});
    EXPECT_EQ(o.Columns, 5);
    EXPECT_EQ(o.DateSet, 7);
    EXPECT_EQ(o.WriteTime, 123u);
    EXPECT_EQ(o.AttrMask, 0x27);
}

// A zero increment is stored as the first moment of 1980, not as the number 0, so the steps are
// checked by decoding them.
TEST(Reset, DatesSetsEverySlotTo1980AndTheIncrementsToZero) {
    OptionsSet set = Changed();
    ResetDates(set);
    const TOptionsRecord& o = set.Options;
    EXPECT_EQ(o.DateSet, 0);
    EXPECT_EQ(o.DateIncrease, 0);
    for (FILETIME slot : {o.CreationTime, o.AccessTime, o.WriteTime}) {
        SYSTEMTIME st;
        ASSERT_TRUE(FileTimeToSystemTime(slot, st));
        EXPECT_EQ(st.Year * 10000 + st.Month * 100 + st.Day, 19800101);
        // The parts of a valid time are never negative, so the sum is 0 only at midnight exactly.
        EXPECT_EQ(st.Hour + st.Minute + st.Second, 0);
    }
    for (FILETIME step : {o.CreationStep, o.AccessStep, o.WriteStep}) {
        // Starts at ones so that the check passes only if decoding really writes zeros.
        IncrementAmounts amounts{1, 1, 1, 1, 1, 1};
        ASSERT_TRUE(DecodeIncrement(step, amounts));
        EXPECT_EQ(amounts, IncrementAmounts{});
    }
    EXPECT_EQ(o.Flags, 0x1FFFFu);
    EXPECT_EQ(o.AttrValue, 0x21);
}

TEST(Reset, AllIsTheThreeResetsAndLeavesColumnsAndPadding) {
    OptionsSet all = Changed(), each = Changed();
    ResetAll(all);
    ResetNames(each);
    ResetDates(each);
    ResetAttributes(each);
    EXPECT_EQ(all.Options.AttrMask, 0);
    EXPECT_EQ(all.Options.AttrValue, 0);
    // Compares the record as raw bytes, so a field that ResetAll treats differently from the three
    // single resets is found without being named here.
    EXPECT_EQ(std::memcmp(&all.Options, &each.Options, sizeof(TOptionsRecord)), 0);
    EXPECT_EQ(all.Options.Padding, 0x5A);
    EXPECT_EQ(all.Options.Columns, 5);
}

}  // namespace
}  // namespace brx
