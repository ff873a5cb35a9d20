/*
 * Checks how a C library locale is turned into date and time patterns, separators, and month and
 * day names. One parameterised test compares the result with a table of expected values for each
 * locale, and skips a locale the machine lacks. Two plain tests cover the English fallback for an
 * unknown name and settings injected by the program.
 */
#include "platform/regional_settings.h"

#include <locale.h>

#include <string>

#include <gtest/gtest.h>

namespace brx {
namespace {

struct LocaleCase {
    const char* locale;
    RegionalSettings expected;  // only the fields compared below
};

// GoogleTest finds this by argument-dependent lookup and prints the locale's name for a case
// instead of the raw bytes of the struct.
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.locale; }

class ReadRegionalSettingsTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(ReadRegionalSettingsTest, TranslatesTheLocaleFormats) {
    // newlocale returns a null handle for a locale that isn't installed. Without the skip,
    // ReadRegionalSettings would fall back to English and the German case would fail for no fault
    // of the code.
    const locale_t probe = newlocale(LC_ALL_MASK, GetParam().locale, locale_t{});
    if (probe == locale_t{}) GTEST_SKIP() << GetParam().locale << " is not installed";
    freelocale(probe);

    const RegionalSettings s = ReadRegionalSettings(GetParam().locale);
    const RegionalSettings& e = GetParam().expected;
    EXPECT_EQ(s.ShortDateFormat, e.ShortDateFormat);
    EXPECT_EQ(s.LongDateFormat, e.LongDateFormat);
    EXPECT_EQ(s.ShortTimeFormat, e.ShortTimeFormat);
    EXPECT_EQ(s.LongTimeFormat, e.LongTimeFormat);
    EXPECT_EQ(s.DateSeparator, e.DateSeparator);
    EXPECT_EQ(s.TimeSeparator, e.TimeSeparator);
    EXPECT_EQ(s.TimeAMString, e.TimeAMString);
    EXPECT_EQ(s.TimePMString, e.TimePMString);
    EXPECT_EQ(s.ThousandSeparator, e.ThousandSeparator);
    EXPECT_EQ(s.DecimalSeparator, e.DecimalSeparator);
    EXPECT_EQ(s.ShortMonthNames, e.ShortMonthNames);
    EXPECT_EQ(s.LongMonthNames, e.LongMonthNames);
    EXPECT_EQ(s.ShortDayNames, e.ShortDayNames);
    EXPECT_EQ(s.LongDayNames, e.LongDayNames);
}

LocaleCase English() {
    // Separators and names are taken from EnglishRegionalSettings; only the four patterns are set
    // for this locale.
    LocaleCase c{"en_US.UTF-8", EnglishRegionalSettings()};
    c.expected.ShortDateFormat = "mm/dd/yyyy";
    c.expected.LongDateFormat = "dddd, mmmm d, yyyy";
    c.expected.ShortTimeFormat = "hh:nn ampm";
    c.expected.LongTimeFormat = "hh:nn:ss ampm";
    return c;
}

LocaleCase German() {
    // Designated initialisers must stay in the order in which RegionalSettings declares its
    // fields.
    LocaleCase c{"de_DE.UTF-8",
                 {.ShortDateFormat = "dd.mm.yyyy", .LongDateFormat = "dddd, d. mmmm yyyy", .ShortTimeFormat = "hh:nn",
                  .LongTimeFormat = "hh:nn:ss", .DateSeparator = ".", .TimeSeparator = ":", .TimeAMString = "",
                  .TimePMString = "", .ThousandSeparator = ".", .DecimalSeparator = ","}};
    // \xc3\xa4 is "ä" in UTF-8. The escape ends there because "r" is no hex digit.
    c.expected.ShortMonthNames = {"Jan", "Feb", "M\xc3\xa4r", "Apr", "Mai", "Jun",
                                  "Jul", "Aug", "Sep",        "Okt", "Nov", "Dez"};
    c.expected.LongMonthNames = {"Januar", "Februar", "M\xc3\xa4rz", "April",   "Mai",      "Juni",
                                 "Juli",   "August",  "September",   "Oktober", "November", "Dezember"};
    // Day names start with Sunday at index 0, so Saturday is index 6, as in the English check
    // below.
    c.expected.ShortDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    c.expected.LongDayNames = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    return c;
}

INSTANTIATE_TEST_SUITE_P(Locales, ReadRegionalSettingsTest, testing::Values(English(), German()));

TEST(ReadRegionalSettings, UnknownLocaleFallsBackToEnglish) {
    const RegionalSettings s = ReadRegionalSettings("xx_NOWHERE.UTF-8");
    EXPECT_EQ(s.ShortDateFormat, "dd/mm/yyyy");
    EXPECT_EQ(s.LongMonthNames[11], "December");
    EXPECT_EQ(s.ShortDayNames[6], "Sat");
}

TEST(CurrentRegionalSettings, InjectedValueIsInForce) {
    RegionalSettings fixed;
    // An unusual separator shows that the value comes from SetRegionalSettings and not from the
    // environment's locale.
    fixed.DateSeparator = "~";
    SetRegionalSettings(fixed);
    EXPECT_EQ(CurrentRegionalSettings().DateSeparator, "~");
}

}  // namespace
}  // namespace brx
