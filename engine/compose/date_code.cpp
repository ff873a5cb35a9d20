/*
 * Turns a moment into text by a format string and makes that text fit for a file name. NextToken
 * cuts the format into tokens; DateFormatter walks them twice, first to find the last am/pm code,
 * then to append text to the caller's buffer, and re-enters itself for the regional formats.
 * AppendDateCode chooses the moment, runs the formatter and replaces forbidden characters only
 * afterwards, because separators and regional texts can bring them in.
 */
#include "engine/compose/date_code.h"

#include <charconv>
#include <exception>

#include "base/ascii_case.h"

namespace brx {
namespace {

enum class TokenKind { Text, Quoted, Code, DayName, AmPm, AOrP, AmPmText, DateSeparator, TimeSeparator };

// The defaults describe one plain byte. A length is at least 1, which is what lets the loops over
// a format move on and end.
struct Token {
    TokenKind kind = TokenKind::Text;
    std::size_t length = 1;  // bytes of the format it takes
    char letter = 0;         // Code: the code letter in lower case
    std::size_t count = 0;   // Code, DayName: how often the letter is repeated
};

// Compares exact bytes, so a change of letter case ends the run. The position must lie inside the
// format.
std::size_t RunLength(std::string_view format, std::size_t at) {
    std::size_t end = at + 1;
    while (end < format.size() && format[end] == format[at]) ++end;
    return end - at;
}

// The code, quoted text or plain character that begins at `at`. A run of one letter in one
// case is one code; "dD" are two.
Token NextToken(std::string_view format, std::size_t at) {
    const char c = format[at];
    Token token;
    switch (AsciiLower(c)) {
        case '"':
        case '\'': {
            // Only the same quote sign closes the text, so "'" may stand inside double quotes and
            // the reverse. Without a closing sign the rest of the format is quoted.
            const std::size_t close = format.find(c, at + 1);
            token.kind = TokenKind::Quoted;
            token.length = close == std::string_view::npos ? format.size() - at : close - at + 1;
            return token;
        }
        case 'a':
            if (StartsWithIgnoringAsciiCase(format.substr(at), "am/pm")) return {TokenKind::AmPm, 5};
            if (StartsWithIgnoringAsciiCase(format.substr(at), "a/p")) return {TokenKind::AOrP, 3};
            if (StartsWithIgnoringAsciiCase(format.substr(at), "ampm")) return {TokenKind::AmPmText, 4};
            token.count = RunLength(format, at);
            if (token.count < 3) return token;  // a lone "a" is text; the next may start am/pm
            token.kind = TokenKind::DayName;
            token.length = token.count;
            return token;
        case 'c': case 'd': case 'e': case 'g': case 'h': case 'm': case 'n': case 's':
        case 't': case 'y':
            token.kind = TokenKind::Code;
            token.letter = AsciiLower(c);
            token.count = RunLength(format, at);
            token.length = token.count;
            return token;
        case '/': token.kind = TokenKind::DateSeparator; return token;
        case ':': token.kind = TokenKind::TimeSeparator; return token;
        default: return token;
    }
}

bool IsAmPmCode(TokenKind kind) {
    return kind == TokenKind::AmPm || kind == TokenKind::AOrP || kind == TokenKind::AmPmText;
}

// Where the last am/pm code of the format begins; an hour before it counts 1 to 12.
std::size_t LastAmPmCode(std::string_view format) {
    // Walks whole tokens instead of searching for the letters, so that an "am/pm" inside quoted
    // text does not switch the hours to twelve.
    std::size_t last = std::string_view::npos;
    for (std::size_t at = 0; at < format.size();) {
        const Token token = NextToken(format, at);
        if (IsAmPmCode(token.kind)) last = at;
        at += token.length;
    }
    return last;
}

// Gives 0 for Sunday to 6 for Saturday; month must be 1 to 12, as it indexes the table. January
// and February count with the year before, which puts the leap day at the end of a year. For 1
// January 1601 the year becomes 1600, and 1600 + 400 - 16 + 4 + 0 + 1 = 1989 leaves 1, a Monday.
int DayOfWeek(int year, int month, int day) {
    static constexpr int kMonthOffset[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) --year;
    const int dow = (year + year / 4 - year / 100 + year / 400 + kMonthOffset[month - 1] + day) % 7;
    return dow < 0 ? dow + 7 : dow;
}

class DateFormatter {
public:
    // The limit counts from what the buffer already holds, so a name begun there does not use up
    // the room of the date text. Moment, settings and buffer are kept by reference and must
    // outlive the formatter.
    DateFormatter(const SYSTEMTIME& moment, const RegionalSettings& settings, std::string& out)
        : t_(moment), settings_(settings), out_(out), limit_(out.size() + kMaxDateTextLength) {}

    void Format(std::string_view format, int depth) {
        const std::size_t lastAmPm = LastAmPmCode(format);
        char lastLetter = 0;
        for (std::size_t at = 0; at < format.size() && out_.size() < limit_;) {
            const Token token = NextToken(format, at);
            const bool twelveHour = lastAmPm != std::string_view::npos && lastAmPm > at;
            Emit(format.substr(at, token.length), token, lastLetter, twelveHour, depth);
            // Only codes and day names are remembered. Separators and text leave the last letter
            // alone, so "hh:mm" still sees the 'h' before its 'm', while "hh dd mm" sees 'd' and
            // writes the month.
            if (token.kind == TokenKind::Code || token.kind == TokenKind::DayName) {
                lastLetter = token.kind == TokenKind::Code ? token.letter : 'a';
            }
            at += token.length;
        }
    }

private:
    // The regional formats are formatted by the same language; one that names itself
    // (a short date format "c") must not recurse for ever.
    static constexpr int kMaxDepth = 2;

    void Emit(std::string_view text, const Token& token, char lastLetter, bool twelveHour, int depth) {
        const bool pm = t_.Hour >= 12;
        switch (token.kind) {
            case TokenKind::Text: Put(text); break;
            case TokenKind::Quoted:
                // The size test keeps a lone quote at the end of the format from serving as its
                // own closing sign; it gives no text. Unclosed text loses just its first byte.
                Put(text.size() >= 2 && text.back() == text.front() ? text.substr(1, text.size() - 2)
                                                                     : text.substr(1));
                break;
            // The letters are cut from the format itself and so keep its case: at 14 hours "AM/PM"
            // gives "PM" and "am/pm" gives "pm".
            case TokenKind::AmPm: Put(pm ? text.substr(3, 2) : text.substr(0, 2)); break;
            case TokenKind::AOrP: Put(pm ? text.substr(2, 1) : text.substr(0, 1)); break;
            case TokenKind::AmPmText: Put(pm ? settings_.TimePMString : settings_.TimeAMString); break;
            case TokenKind::DayName: PutDayName(token.count); break;
            case TokenKind::DateSeparator: Put(settings_.DateSeparator); break;
            case TokenKind::TimeSeparator: Put(settings_.TimeSeparator); break;
            case TokenKind::Code: EmitCode(token, lastLetter, twelveHour, depth); break;
        }
    }

    void EmitCode(const Token& token, char lastLetter, bool twelveHour, int depth) {
        const std::size_t n = token.count;
        switch (token.letter) {
            case 'c':
                Nested(settings_.ShortDateFormat, depth);
                // A moment at exactly midnight shows its date alone; milliseconds do not count
                // here.
                if (t_.Hour != 0 || t_.Minute != 0 || t_.Second != 0) {
                    Put(" ");
                    Nested(settings_.LongTimeFormat, depth);
                }
                break;
            case 'd':
                // One or two letters give the number, three or four the day's name, five the short
                // date format, six or more the long one.
                if (n <= 2) PutNumber(t_.Day, n);
                else if (n <= 4) PutDayName(n);
                else Nested(n == 5 ? settings_.ShortDateFormat : settings_.LongDateFormat, depth);
                break;
            case 'm':
                // One or two letters mean minutes directly after an hour code, otherwise the
                // month; three or more are a month name even after an hour.
                if (n <= 2 && lastLetter == 'h') PutNumber(t_.Minute, n);
                else if (n <= 2) PutNumber(t_.Month, n);
                else PutName(n == 3 ? settings_.ShortMonthNames : settings_.LongMonthNames, t_.Month - 1);
                break;
            case 'y':
                // "y" and "yy" both give two digits, 2007 as "07"; longer runs give at least four.
                // Adding 100 before the second remainder keeps a negative year within 0 to 99.
                if (n <= 2) PutNumber(((t_.Year % 100) + 100) % 100, 2);
                else PutNumber(t_.Year, 4);
                break;
            case 'h': {
                // On the twelve-hour clock 0 and 12 both show as 12, and 13 as 1.
                const int hour = twelveHour ? (t_.Hour % 12 == 0 ? 12 : t_.Hour % 12) : t_.Hour;
                PutNumber(hour, TwoAtMost(n));
                break;
            }
            case 'n': PutNumber(t_.Minute, TwoAtMost(n)); break;
            case 's': PutNumber(t_.Second, TwoAtMost(n)); break;
            case 't': Nested(n == 1 ? settings_.ShortTimeFormat : settings_.LongTimeFormat, depth); break;
            // The width is a minimum and cuts nothing off: "e" and "ee" both write 2024 in full.
            case 'e': PutNumber(t_.Year, TwoAtMost(n)); break;  // the Gregorian calendar's one era
            default: break;                           // 'g': that era has no name
        }
    }

    // The caller's format runs at depth 0 and regional ones at 1 and 2; a request from depth 2
    // adds nothing. A short date format "c" therefore ends after two nested rounds.
    void Nested(std::string_view format, int depth) {
        if (depth < kMaxDepth) Format(format, depth + 1);
    }

    void PutDayName(std::size_t count) {
        // DayOfWeek would read outside its table for another month, so such a moment gets no day
        // name.
        if (t_.Month < 1 || t_.Month > 12) return;
        const int dow = DayOfWeek(t_.Year, t_.Month, t_.Day);
        PutName(count == 3 ? settings_.ShortDayNames : settings_.LongDayNames, dow);
    }

    template <std::size_t N>
    void PutName(const std::array<std::string, N>& names, int index) {
        // An index outside the names writes nothing; month 0, for one, arrives here as -1.
        if (index >= 0 && static_cast<std::size_t>(index) < N) Put(names[static_cast<std::size_t>(index)]);
    }

    static std::size_t TwoAtMost(std::size_t count) { return count >= 2 ? 2 : 1; }

    // The value with leading zeros up to `width` digits.
    void PutNumber(int value, std::size_t width) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        const std::size_t length = static_cast<std::size_t>(end - digits);
        // The zeros go out before the digits: 7 with width 2 becomes "07", while 12 needs none.
        for (std::size_t i = length; i < width; ++i) Put("0");
        Put(std::string_view(digits, length));
    }

    // Text reaches the buffer only through here, so its size never passes the limit and the
    // subtraction cannot wrap below zero.
    void Put(std::string_view text) {
        const std::size_t room = limit_ - out_.size();
        out_.append(text.substr(0, room));
    }

    const SYSTEMTIME& t_;
    const RegionalSettings& settings_;
    std::string& out_;
    std::size_t limit_;
};

void AppendDateTime(std::string_view format, const SYSTEMTIME& moment, const RegionalSettings& settings,
                    std::string& out) {
    DateFormatter(moment, settings, out).Format(format, 0);
}

bool CannotStandInFileName(char c) {
    return std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
}

}  // namespace

std::string FormatDateTime(std::string_view format, const SYSTEMTIME& moment, const RegionalSettings& settings) {
    std::string out;
    AppendDateTime(format, moment, settings, out);
    return out;
}

bool DateFormatWorks(std::string_view format) {
    try {
        (void)FormatDateTime(format.empty() ? std::string_view("c") : format, CurrentLocalSystemTime(),
                             CurrentRegionalSettings());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

// The taken time as calendar fields with its day of the week; false outside the calendar.
bool TakenMoment(const TakenTime& taken, SYSTEMTIME& moment) {
    SYSTEMTIME fields;
    fields.Year = taken.year;
    fields.Month = taken.month;
    fields.Day = taken.day;
    fields.Hour = taken.hour;
    fields.Minute = taken.minute;
    fields.Second = taken.second;
    fields.Milliseconds = taken.millisecond;
    FILETIME time = 0;
    // The first conversion turns down fields that are no calendar moment; the way back fills in
    // the weekday, which the tags' fields lack.
    return SystemTimeToFileTime(fields, time) && FileTimeToSystemTime(time, moment);
}

}  // namespace

void AppendDateCode(const TBrxFile& entry, const OptionsSet& options, std::string& out, const TakenTime* taken) {
    SYSTEMTIME moment;
    // A usable taken time wins. When rfTakenDate is set but gives none, the clock is passed over
    // even if rfClockDate is set too, and the file's last-write time is used.
    if (options.Has(rfTakenDate) && taken && TakenMoment(*taken, moment)) {
        // the camera's wall clock as recorded, with no time zone applied
    } else if (options.Has(rfClockDate) && !options.Has(rfTakenDate)) {
        moment = CurrentLocalSystemTime();
    } else if (!FileTimeToSystemTime(entry.Written, moment)) {
        moment = SYSTEMTIME{};  // beyond the calendar: shown as the zero time, 1 January 1601
    }
    const std::size_t start = out.size();
    AppendDateTime(options.DateString.empty() ? std::string_view("c") : std::string_view(options.DateString),
                   moment, CurrentRegionalSettings(), out);
    // Starts at the appended text, so what the caller put in the buffer stays as it was. Going
    // byte by byte cannot split a UTF-8 character, as the bytes of its longer characters are never
    // ASCII.
    for (std::size_t i = start; i < out.size(); ++i) {
        if (CannotStandInFileName(out[i])) out[i] = '_';
    }
}

// Passes no taken time, so with rfTakenDate set the result comes from the last-write time.
std::string MakeDateCode(const TBrxFile& entry, const OptionsSet& options) {
    std::string out;
    AppendDateCode(entry, options, out);
    return out;
}

}  // namespace brx
