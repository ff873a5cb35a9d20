#include "platform/regional_settings.h"

#include <langinfo.h>
#include <locale.h>

#include <cstddef>
#include <string_view>

namespace brx {
namespace {

// Where the conversion letter of the strftime conversion at `percent` stands: after GNU
// flags and the E/O modifiers, which change padding or the digits used, nothing else.
std::size_t ConversionLetter(std::string_view format, std::size_t percent) {
    std::size_t i = percent + 1;
    while (i + 1 < format.size() && std::string_view("-_0^#EO").find(format[i]) != std::string_view::npos) ++i;
    return i;
}

// Translates the locale's strftime formats into Brixtol's date format language.
class FormatTranslator {
public:
    FormatTranslator(locale_t loc, const RegionalSettings& settings, bool dropSeconds)
        : loc_(loc), settings_(settings), dropSeconds_(dropSeconds) {}

    std::string Translate(std::string_view format) {
        Append(format, 0);
        FlushLiteral();
        return std::move(out_);
    }

private:
    // %c, %x, %X and %r name other formats of the locale; a locale that names them in a
    // circle must not recurse for ever.
    static constexpr int kMaxDepth = 3;

    void Append(std::string_view format, int depth) {
        for (std::size_t i = 0; i < format.size(); ++i) {
            if (format[i] != '%' || i + 1 == format.size()) {
                literal_ += format[i];
                continue;
            }
            const std::size_t letter = ConversionLetter(format, i);
            const std::string_view flags = format.substr(i + 1, letter - i - 1);
            Conversion(format[letter], flags.find_first_of("-_") != std::string_view::npos, depth);
            i = letter;
        }
    }

    void Conversion(char c, bool unpadded, int depth) {
        switch (c) {
            case 'd': Code(unpadded ? "d" : "dd"); break;
            case 'e': Code("d"); break;
            case 'm': Code(unpadded ? "m" : "mm"); break;
            case 'Y': Code("yyyy"); break;
            case 'y': Code("yy"); break;
            case 'H': case 'I': Code(unpadded ? "h" : "hh"); break;
            case 'k': case 'l': Code("h"); break;
            case 'M': Code(unpadded ? "n" : "nn"); break;
            case 'S':
                if (dropSeconds_) {
                    literal_.clear();  // the separator in front of the seconds goes with them
                } else {
                    Code(unpadded ? "s" : "ss");
                }
                break;
            case 'b': case 'h': Code("mmm"); break;
            case 'B': Code("mmmm"); break;
            case 'a': Code("ddd"); break;
            case 'A': Code("dddd"); break;
            case 'p': case 'P': Code("ampm"); break;
            case 'n': case 't': literal_ += ' '; break;
            case '%': literal_ += '%'; break;
            case 'T': Nested("%H:%M:%S", depth); break;
            case 'R': Nested("%H:%M", depth); break;
            case 'D': Nested("%m/%d/%y", depth); break;
            case 'F': Nested("%Y-%m-%d", depth); break;
            case 'x': Nested(nl_langinfo_l(D_FMT, loc_), depth); break;
            case 'X': Nested(nl_langinfo_l(T_FMT, loc_), depth); break;
            case 'r': Nested(nl_langinfo_l(T_FMT_AMPM, loc_), depth); break;
            case 'c': Nested(nl_langinfo_l(D_T_FMT, loc_), depth); break;
            default: break;  // time zone, week and day numbers: nothing in our language
        }
    }

    void Nested(std::string_view format, int depth) {
        if (depth < kMaxDepth) Append(format, depth + 1);
    }

    void Code(std::string_view code) {
        FlushLiteral();
        out_ += code;
    }

    // Whether our language would read c as (part of) a code rather than as text.
    bool IsSpecial(char c) const {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'' || c == '"') return true;
        if (c == '/') return settings_.DateSeparator != "/";
        if (c == ':') return settings_.TimeSeparator != ":";
        return false;
    }

    void FlushLiteral() {
        AppendLiteral(literal_);
        literal_.clear();
    }

    void AppendLiteral(std::string_view text) {
        bool special = false;
        for (char c : text) special = special || IsSpecial(c);
        if (!special) {
            out_ += text;
            return;
        }
        const bool hasDouble = text.find('"') != std::string_view::npos;
        const bool hasSingle = text.find('\'') != std::string_view::npos;
        if (hasDouble && hasSingle) {
            for (std::size_t i = 0; i < text.size(); ++i) AppendLiteral(text.substr(i, 1));
            return;
        }
        const char quote = hasDouble ? '\'' : '"';
        out_ += quote;
        out_ += text;
        out_ += quote;
    }

    locale_t loc_;
    const RegionalSettings& settings_;
    bool dropSeconds_;
    std::string literal_;
    std::string out_;
};

// The text between the first two conversions of a strftime format: the separator of its
// fields ("/" of "%m/%d/%Y", "." of "%d.%m.%Y"), or fallback when it has none.
std::string FieldSeparator(std::string_view format, const char* fallback) {
    const std::size_t first = format.find('%');
    if (first == std::string_view::npos || first + 1 == format.size()) return fallback;
    const std::size_t from = ConversionLetter(format, first) + 1;
    const std::size_t second = format.find('%', from);
    if (second == std::string_view::npos || second == from) return fallback;
    return std::string(format.substr(from, second - from));
}

// T_FMT is often only "%r" (the 12-hour format) or "%T": the fields are in what it names.
std::string_view ExpandedTimeFormat(std::string_view timeFormat, locale_t loc) {
    if (timeFormat == "%r") return nl_langinfo_l(T_FMT_AMPM, loc);
    if (timeFormat == "%T" || timeFormat == "%R") return "%H:%M";
    return timeFormat;
}

// glibc knows no long date format. It is made from the order of the fields in the short
// date: "dddd, mmmm d, yyyy" where the month comes first, "dddd, yyyy mmmm d" where the
// year does, else "dddd, d mmmm yyyy", with "d." where the locale separates by dots.
std::string LongDateFrom(std::string_view shortDate, std::string_view separator) {
    const std::size_t day = shortDate.find('d');
    const std::size_t month = shortDate.find('m');
    const std::size_t year = shortDate.find('y');
    if (month < day && month < year) return "dddd, mmmm d, yyyy";
    if (year < day && year < month) return "dddd, yyyy mmmm d";
    return separator == "." ? "dddd, d. mmmm yyyy" : "dddd, d mmmm yyyy";
}

RegionalSettings ReadFrom(locale_t loc) {
    RegionalSettings s;
    const std::string_view dateFormat = nl_langinfo_l(D_FMT, loc);
    const std::string_view timeFormat = nl_langinfo_l(T_FMT, loc);
    s.DateSeparator = FieldSeparator(dateFormat, "/");
    s.TimeSeparator = FieldSeparator(ExpandedTimeFormat(timeFormat, loc), ":");
    s.ShortDateFormat = FormatTranslator(loc, s, false).Translate(dateFormat);
    s.LongTimeFormat = FormatTranslator(loc, s, false).Translate(timeFormat);
    s.ShortTimeFormat = FormatTranslator(loc, s, true).Translate(timeFormat);
    s.LongDateFormat = LongDateFrom(s.ShortDateFormat, s.DateSeparator);
    s.TimeAMString = nl_langinfo_l(AM_STR, loc);
    s.TimePMString = nl_langinfo_l(PM_STR, loc);
    s.ThousandSeparator = nl_langinfo_l(THOUSEP, loc);
    s.DecimalSeparator = nl_langinfo_l(RADIXCHAR, loc);
    for (int i = 0; i < 12; ++i) {
        s.ShortMonthNames[i] = nl_langinfo_l(static_cast<nl_item>(ABMON_1 + i), loc);
        s.LongMonthNames[i] = nl_langinfo_l(static_cast<nl_item>(MON_1 + i), loc);
    }
    for (int i = 0; i < 7; ++i) {
        s.ShortDayNames[i] = nl_langinfo_l(static_cast<nl_item>(ABDAY_1 + i), loc);
        s.LongDayNames[i] = nl_langinfo_l(static_cast<nl_item>(DAY_1 + i), loc);
    }
    return s;
}

RegionalSettings& Slot() {
    static RegionalSettings settings = ReadRegionalSettings();
    return settings;
}

}  // namespace

RegionalSettings EnglishRegionalSettings() {
    RegionalSettings s;
    s.ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    s.LongMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                        "July",    "August",   "September", "October", "November", "December"};
    s.ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    s.LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return s;
}

RegionalSettings ReadRegionalSettings(const char* localeName) {
    const locale_t loc = localeName != nullptr ? newlocale(LC_ALL_MASK, localeName, locale_t{})
                                               : duplocale(LC_GLOBAL_LOCALE);
    if (loc == locale_t{}) return EnglishRegionalSettings();
    RegionalSettings settings = ReadFrom(loc);
    freelocale(loc);
    return settings;
}

const RegionalSettings& CurrentRegionalSettings() { return Slot(); }

void SetRegionalSettings(const RegionalSettings& settings) { Slot() = settings; }

}  // namespace brx
