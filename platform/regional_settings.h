#pragma once
// The user's regional settings, read from the locale (LC_TIME, LC_NUMERIC) and written in
// Brixtol's date format language ("dd/mm/yyyy", "hh:nn:ss", ...), so that the date codes
// and the windows format dates and numbers the way the user expects.
#include <array>
#include <string>

namespace brx {

struct RegionalSettings {
    std::string ShortDateFormat = "dd/mm/yyyy";
    std::string LongDateFormat = "dddd, d mmmm yyyy";
    std::string ShortTimeFormat = "hh:nn";
    std::string LongTimeFormat = "hh:nn:ss";
    std::string DateSeparator = "/";
    std::string TimeSeparator = ":";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
    std::string ThousandSeparator = ",";
    std::string DecimalSeparator = ".";
    std::array<std::string, 12> ShortMonthNames;  // January first
    std::array<std::string, 12> LongMonthNames;
    std::array<std::string, 7> ShortDayNames;  // Sunday first
    std::array<std::string, 7> LongDayNames;
};

// The English settings (names, "dd/mm/yyyy", "hh:nn:ss", "AM"/"PM"), used where no locale
// can be read.
RegionalSettings EnglishRegionalSettings();

// Reads the settings of the current locale (setlocale(LC_ALL, "") must have run, or
// localeName names one, e.g. "de_DE.UTF-8"). Falls back to the English defaults.
RegionalSettings ReadRegionalSettings(const char* localeName = nullptr);

// The settings in force: read once from the locale, unless a fixed value was injected.
const RegionalSettings& CurrentRegionalSettings();
void SetRegionalSettings(const RegionalSettings& settings);  // tests inject a fixed value

}  // namespace brx
