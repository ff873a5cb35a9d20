/*
 * Checks the date format language and its use in file names. FormatDateTime is tested with a fixed
 * moment and fixed regional settings passed in, so the results don't depend on the machine.
 * MakeDateCode takes its settings from SetRegionalSettings instead, which the fixture calls before
 * each test; it picks the time from the entry or the clock and replaces characters that file names
 * can't hold. The last tests go through ComposeNewName to show where a bar in a pattern becomes
 * the date and where it stays a bar.
 */
#include "engine/compose/date_code.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/compose/compose.h"

namespace brx {
namespace {

// The separators differ from the '/' and ':' written in formats, so a result shows that they were
// replaced. The morning and afternoon words differ from "am" and "pm", which tells the code ampm
// from am/pm.
RegionalSettings FixedSettings() {
    RegionalSettings s = EnglishRegionalSettings();
    s.ShortDateFormat = "dd/mm/yyyy";
    s.LongDateFormat = "dddd, d mmmm yyyy";
    s.ShortTimeFormat = "hh:nn";
    s.LongTimeFormat = "hh:nn:ss";
    s.DateSeparator = "-";
    s.TimeSeparator = ".";
    s.TimeAMString = "vorm";
    s.TimePMString = "nachm";
    return s;
}

SYSTEMTIME Moment(int year, int month, int day, int hour, int minute, int second) {
    return {.Year = year, .Month = month, .Day = day, .Hour = hour, .Minute = minute, .Second = second};
}

// 25 December 1998, a Friday.
const SYSTEMTIME kChristmas = Moment(1998, 12, 25, 17, 4, 9);

struct FormatCase {
    const char* format;
    const char* expected;
};

// An m code is the minute when the last code before it was an hour, with plain or quoted text
// allowed between. In "hh mm mm" the first is the minute 04 and the second the month 12; in "hh dd
// mm" the day comes between, so mm is the month. Runs longer than the longest code act like that
// code: "sss" gives 09. Letters inside other text still count, so the y in "xyz%" becomes 98.
TEST(FormatDateTime, Codes) {
    const FormatCase cases[] = {
        {"yyyymmdd", "19981225"},
        {"'Shot' yymmdd-hhnn", "Shot 981225-1704"},
        {"d dd ddd dddd", "25 25 Fri Friday"},
        {"ddddd", "25-12-1998"},
        {"dddddd|ddddddd", "Friday, 25 December 1998|Friday, 25 December 1998"},
        {"aaa aaaa", "Fri Friday"},
        {"m mm mmm mmmm mmmmm", "12 12 Dec December December"},
        {"y yy yyy yyyy YYYY", "98 98 1998 1998 1998"},
        {"h hh hhh n nn s ss sss", "17 17 17 4 04 9 09 09"},
        {"HH:NN:SS", "17.04.09"},
        {"dD", "2525"},
        {"t|tt", "17.04|17.04.09"},
        {"c", "25-12-1998 17.04.09"},
        {"yyyy/mm/dd", "1998-12-25"},
        // m after h is the minute; quoted letters, am/pm and plain letters are no codes.
        {"h:m", "17.4"},
        {"hh:mm", "17.04"},
        {"hh'x'mm", "17x04"},
        {"hh mm mm", "17 04 12"},
        {"hh dd mm", "17 25 12"},
        {"mmm hh mmm", "Dec 17 Dec"},
        {"hh am/pm mm", "05 pm 04"},
        {"hhxmm", "17x04"},
        // The hour counts 1 to 12 when an am/pm code follows.
        {"h am/pm", "5 pm"},
        {"h AM/PM", "5 PM"},
        {"h Am/pM", "5 pM"},
        {"h a/p", "5 p"},
        {"h ampm", "5 nachm"},
        {"am/pm h", "pm 17"},
        {"h 'am/pm'", "17 am/pm"},
        {"aam/pm", "apm"},
        // Quoted text, with a doubled quote that closes and reopens it, or never closed.
        {"'ab''cd'", "abcd"},
        {"\"it's\"", "it's"},
        {"'abc yyyy", "abc yyyy"},
        {"\"yyyy", "yyyy"},
        {"e ee g gg", "1998 1998  "},
        {"xyz%", "x98z%"},
        {"", ""},
    };
    const RegionalSettings settings = FixedSettings();
    for (const FormatCase& c : cases) EXPECT_EQ(FormatDateTime(c.format, kChristmas, settings), c.expected) << c.format;
}

// Hour 0 shows as 12 am and hour 12 as 12 pm; 23 becomes 11. The literal am/pm and the regional
// word must change over at the same hour.
TEST(FormatDateTime, TwelveHourClockAtMidnightAndNoon) {
    const RegionalSettings settings = FixedSettings();
    struct Case {
        int hour;
        const char* expected;
    };
    const Case cases[] = {{0, "12 am vorm"}, {11, "11 am vorm"}, {12, "12 pm nachm"}, {23, "11 pm nachm"}};
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDateTime("h am/pm ampm", Moment(2000, 1, 1, c.hour, 0, 0), settings), c.expected) << c.hour;
    }
}

// Each round adds six bytes, four digits and a two-byte letter. 42 rounds make 252, so the cut at
// 256 falls just after the next "1998" and splits no letter.
TEST(FormatDateTime, KeepsTheFirst256Bytes) {
    const RegionalSettings settings = FixedSettings();
    std::string format;
    std::string full;
    for (int i = 0; i < 100; ++i) {
        format += "yyyy\xc3\xa4";
        full += "1998\xc3\xa4";
    }
    EXPECT_EQ(FormatDateTime(format, kChristmas, settings), full.substr(0, kMaxDateTextLength));
}

// A million h's are one code and act like "hh", so 17 becomes "05" before "pm". Looking ahead for
// the am/pm code again from each h would take time growing with the square of the length.
TEST(FormatDateTime, LongFormatsFinishQuickly) {
    const RegionalSettings settings = FixedSettings();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(FormatDateTime(std::string(1'000'000, 'h') + "am/pm", kChristmas, settings), "05pm");
    EXPECT_EQ(FormatDateTime(std::string(1'000'000, 'x'), kChristmas, settings).size(), kMaxDateTextLength);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

// c and ddddd stand for the short date format, which here contains both, and tt and t name
// themselves too. Expanding them without a limit would never end. The test asks only for an end
// and a bounded length, not for a certain text.
TEST(FormatDateTime, RegionalFormatsThatNameThemselvesEnd) {
    RegionalSettings settings = FixedSettings();
    settings.ShortDateFormat = "c ddddd";
    settings.LongTimeFormat = "tt";
    settings.ShortTimeFormat = "t";
    const std::string text = FormatDateTime("c t dddddd", kChristmas, settings);
    EXPECT_LE(text.size(), kMaxDateTextLength);
}

// The check before a DateString is stored refuses no text the language can read.
TEST(DateFormatWorks, AcceptsEveryTextOfTheLanguage) {
    // The explicit length 3 keeps the zero bytes in the last format; built from the pointer alone,
    // it would be empty.
    for (const std::string& format : std::vector<std::string>{"", "yyyymmdd", "'Shot' yymmdd-hhnn", "'abc yyyy", "\"", "c t dddddd",
                                     "am/pm a/p ampm e gg", std::string(1000, 'd'), std::string("\0x", 3)})
        EXPECT_TRUE(DateFormatWorks(format)) << format;
}

// MakeDateCode has no settings parameter, so these tests depend on SetUp having installed the
// regional settings first.
class MakeDateCodeTest : public testing::Test {
protected:
    void SetUp() override {
        RegionalSettings settings = FixedSettings();
        // Both separators are characters that MakeDateCode replaces, so a date made from the
        // regional formats shows underscores in their place.
        settings.DateSeparator = "/";
        settings.TimeSeparator = ":";
        SetRegionalSettings(settings);
    }

    static TBrxFile WrittenAt(const SYSTEMTIME& moment) {
        TBrxFile entry;
        // EXPECT and not ASSERT, because ASSERT returns without a value and doesn't compile in a
        // function that returns one.
        EXPECT_TRUE(SystemTimeToFileTime(moment, entry.Written));
        return entry;
    }

    static OptionsSet DateFormat(const std::string& format) {
        OptionsSet options;
        options.DateString = format;
        return options;
    }
};

// An empty format gives the short date and the long time: 25/12/1998 17:00:00 turns into
// "25_12_1998 17_00_00". Replacement comes after formatting, so quoted text is covered too; an
// apostrophe is allowed and stays.
TEST_F(MakeDateCodeTest, FileTime) {
    const FormatCase cases[] = {
        {"yyyymmdd", "19981225"},
        {"'Shot' yymmdd-hhnn", "Shot 981225-1700"},
        {"", "25_12_1998 17_00_00"},
        {"'a/b\\c:d*e?f\"g<h>i|j'", "a_b_c_d_e_f_g_h_i_j"},
        {"\"'\"", "'"},
    };
    const TBrxFile entry = WrittenAt(Moment(1998, 12, 25, 17, 0, 0));
    for (const FormatCase& c : cases) EXPECT_EQ(MakeDateCode(entry, DateFormat(c.format)), c.expected) << c.format;
}

TEST_F(MakeDateCodeTest, MidnightLeavesTheTimeOut) {
    EXPECT_EQ(MakeDateCode(WrittenAt(Moment(1998, 12, 25, 0, 0, 0)), DateFormat("")), "25_12_1998");
}

// A written time of zero is the start of the FILETIME calendar, 1 January 1601. A value too large
// to convert gives the same date instead of an error.
TEST_F(MakeDateCodeTest, BusyEntryShowsTheZeroTime) {
    TBrxFile busy;
    busy.Busy = true;
    EXPECT_EQ(MakeDateCode(busy, DateFormat("yyyy-mm-dd hh:nn:ss")), "1601-01-01 00_00_00");
    busy.Written = ~FILETIME{0};  // beyond the calendar
    EXPECT_EQ(MakeDateCode(busy, DateFormat("yyyy-mm-dd")), "1601-01-01");
}

// The entry has no time of its own and would give 1601, so the current year shows that the clock
// was read. Comparing the year alone keeps the seconds between the two readings out of the result.
TEST_F(MakeDateCodeTest, ClockReadsTheLocalTimeNow) {
    OptionsSet options = DateFormat("yyyy");
    options.Set(rfClockDate, true);
    const int year = CurrentLocalSystemTime().Year;
    EXPECT_EQ(MakeDateCode(TBrxFile{}, options), std::to_string(year));
}

// "*_|_|" becomes "pic_Dec_Dec", the number adds "03", and upper case comes last, so it changes
// the date text as well. In the extension just the bar is a date code: the letters mmm after it
// stay text, and no number follows.
TEST_F(MakeDateCodeTest, ComposedIntoNameAndExtension) {
    OptionsSet options = DateFormat("yyyymmdd");
    options.Options.Flags = rfChangeName | rfChangeExt | rfWildcards | rfEnumerate;
    options.Options.CaseMode = cmUpper;
    options.Options.Digits = 2;
    options.Name = "*_|_|";
    options.Ext = "|mmm";
    options.DateString = "mmm";
    TBrxFile entry = WrittenAt(Moment(1998, 12, 25, 17, 0, 0));
    entry.BaseName = "pic";
    entry.Extension = "jpg";
    std::string name;
    std::string ext;
    ComposeNewName(entry, options, 3, name, ext);
    EXPECT_EQ(name, "PIC_DEC_DEC03");
    EXPECT_EQ(ext, "DECMMM");
}

// Bars copied from the old name by '*', '?' or <2> stay bars. One that an exchange puts in comes
// from the pattern and is a date code: "b:|" turns "a|b" into 'a', the old bar and a new one,
// giving "a|1998". Without rfChangeName the pattern is not used at all.
TEST_F(MakeDateCodeTest, BarsOfTheOldNameAreNoDateCodes) {
    struct Case {
        std::uint32_t flags;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {{rfChangeName | rfWildcards, "*|", "a|b1998"},
                          {rfChangeName | rfAdvanced, "?<2>|", "a|1998"},
                          {rfChangeName | rfAdvanced, "\"b:|\"*", "a|1998"},
                          {0, "|", "a|b"}};
    TBrxFile entry = WrittenAt(Moment(1998, 12, 25, 17, 0, 0));
    entry.BaseName = "a|b";
    for (const Case& c : cases) {
        OptionsSet options = DateFormat("yyyy");
        options.Options.Flags = c.flags;
        options.Name = c.pattern;
        std::string name;
        std::string ext;
        ComposeNewName(entry, options, 1, name, ext);
        EXPECT_EQ(name, c.expected) << c.pattern;
    }
}

// The bar takes one place, so the two question marks stand at places 2 and 3 and take 'a' and 'g'
// from "page". If the four digits counted, they would stand past its end and add nothing.
TEST_F(MakeDateCodeTest, DateCodeCountsAsOneCharacterForWildcards) {
    OptionsSet options = DateFormat("yyyy");
    options.Options.Flags = rfChangeName | rfWildcards;
    options.Name = "|??";
    TBrxFile entry = WrittenAt(Moment(1998, 12, 25, 17, 0, 0));
    entry.BaseName = "page";
    std::string name;
    std::string ext;
    ComposeNewName(entry, options, 1, name, ext);
    EXPECT_EQ(name, "1998ag");
}

}  // namespace
}  // namespace brx
