/*
 * Turns the texts given to options into checked values: yes or no, whole numbers, local times,
 * increments and attribute letters. Each parser either returns a value within its limits or throws
 * a CliError through Invalid, which names the option, the text given and the form expected.
 * Numbers all pass through ReadNumber, which accepts a text only as a whole; the ranges are
 * checked by the callers.
 */
#include "cli/value_parsers.h"

#include <charconv>
#include <vector>

#include "base/ascii_case.h"
#include "cli/cli_error.h"
#include "cli/option_words.h"

namespace brx::cli {

namespace {

// Never returns, so the code after a call can rely on the check that failed to reach it.
[[noreturn]] void Invalid(const std::string& option, const std::string& value,
                          const std::string& expected) {
    throw CliError("invalid value '" + value + "' for --" + option + " (expected " + expected + ")");
}

// Splits at sep, keeping empty pieces.
std::vector<std::string> SplitAt(const std::string& text, char sep) {
    // Starts with one empty piece, so an empty text gives one piece and "1,,2" gives three.
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == sep) pieces.emplace_back();
        else pieces.back() += c;
    }
    return pieces;
}

// A minus sign is accepted, so callers that want no negatives test for them. After false, number
// may still have changed: "12x" stores 12 before the leftover x is noticed.
bool ReadNumber(const std::string& text, std::int64_t& number) {
    if (text.empty() || text.front() == '+') return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The first test catches texts without digits and values too large for 64 bits, the second
    // anything after the number.
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The option without a value means yes. The words are matched exactly, so "Yes" is refused.
bool ParseYesNo(const std::string& option, const std::optional<std::string>& value) {
    if (!value || *value == "yes") return true;
    if (*value == "no") return false;
    Invalid(option, *value, "yes or no");
}

// Both min and max are themselves allowed.
std::int64_t ParseInteger(const std::string& option, const std::string& value, std::int64_t min,
                          std::int64_t max) {
    std::int64_t number = 0;
    if (!ReadNumber(value, number) || number < min || number > max)
        Invalid(option, value, "a whole number from " + std::to_string(min) + " to " +
                                   std::to_string(max));
    return number;
}

FILETIME ParseLocalTime(const std::string& option, const std::string& value) {
    // The length is tested first, so the fixed positions that follow exist. A space may stand in
    // place of the T.
    const std::string expected = "YYYY-MM-DDTHH:MM:SS from 1980 to 2105";
    // Fixed positions: 0123-56-89T11:14:17
    if (value.size() != 19 || value[4] != '-' || value[7] != '-' ||
        (value[10] != 'T' && value[10] != ' ') || value[13] != ':' || value[16] != ':')
        Invalid(option, value, expected);
    std::int64_t fields[6];
    const int starts[6] = {0, 5, 8, 11, 14, 17};
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    // In "2024-05-17T08:30:00" the pieces are 2024, 05, 17, 08, 30 and 00; leading zeros are read
    // as decimal.
    for (int i = 0; i < 6; ++i)
        if (!ReadNumber(value.substr(starts[i], widths[i]), fields[i]) || fields[i] < 0)
            Invalid(option, value, expected);
    SYSTEMTIME st;
    st.Year = static_cast<int>(fields[0]);
    st.Month = static_cast<int>(fields[1]);
    st.Day = static_cast<int>(fields[2]);
    st.Hour = static_cast<int>(fields[3]);
    st.Minute = static_cast<int>(fields[4]);
    st.Second = static_cast<int>(fields[5]);
    FILETIME ft = 0;
    // The loop checks only that the fields are numbers; whether they make a real date and time is
    // left to SystemTimeToFileTime.
    if (st.Year < 1980 || st.Year > 2105 || !SystemTimeToFileTime(st, ft))
        Invalid(option, value, expected);
    return ft;
}

IncrementAmounts ParseIncrement(const std::string& option, const std::string& value) {
    const std::string expected = "Y,M,D,h,m,s within 10,11,30,23,59,59";
    const std::vector<std::string> pieces = SplitAt(value, ',');
    constexpr std::int64_t kMax[6] = {10, 11, 30, 23, 59, 59};
    // Checked before the loop, which reads six pieces. A trailing comma makes a seventh, empty
    // piece and is refused here, while an empty piece among six is refused by ReadNumber.
    if (pieces.size() != 6) Invalid(option, value, expected);
    int amounts[6];
    for (int i = 0; i < 6; ++i) {
        std::int64_t n = 0;
        if (!ReadNumber(pieces[i], n) || n < 0 || n > kMax[i]) Invalid(option, value, expected);
        amounts[i] = static_cast<int>(n);
    }
    return {amounts[0], amounts[1], amounts[2], amounts[3], amounts[4], amounts[5]};
}

// Either case is taken, so "rh" and "RH" give the same bits. An empty text gives 0 without an
// error; callers that need a letter must test for it.
std::uint8_t ParseAttributeLetters(const std::string& option, const std::string& letters) {
    std::uint8_t bits = 0;
    for (char c : letters) {
        const char upper = AsciiUpper(c);
        std::uint8_t bit = 0;
        for (const AttributeLetter& a : kAttributeLetters)
            if (a.letter == upper) bit = a.bit;
        // A bit still 0 means the letter is not in the table; one already in bits means it was
        // given twice.
        if (bit == 0 || (bits & bit)) Invalid(option, letters, "letters R, A, S, H, each once");
        bits |= bit;
    }
    return bits;
}

// Mask collects the attributes named at all, Value those among them to be switched on. "+R-H"
// gives a Mask of R and H and a Value of R alone.
AttributeChange ParseAttributeChange(const std::string& option, const std::string& value) {
    const std::string expected = "+ or - followed by letters R, A, S, H, e.g. +R-H";
    if (value.empty() || (value.front() != '+' && value.front() != '-'))
        Invalid(option, value, expected);
    AttributeChange change;
    std::size_t i = 0;
    // Each round takes one sign and its letters. For "+R-H" the first has i = 0 and end = 2, so
    // the letters are the 2 - 0 - 1 = 1 character "R"; the second starts at 2, finds no further
    // sign and takes the rest, "H".
    while (i < value.size()) {
        const bool on = value[i] == '+';
        const std::size_t end = value.find_first_of("+-", i + 1);
        const std::string letters = value.substr(i + 1, end == std::string::npos ? end : end - i - 1);
        if (letters.empty()) Invalid(option, value, expected);
        std::uint8_t bits = 0;
        // Caught and thrown anew so that the message shows the whole value and its expected form,
        // not just one group of letters.
        try {
            bits = ParseAttributeLetters(option, letters);
        } catch (const CliError&) {
            Invalid(option, value, expected);
        }
        // An attribute may be named in one group only, so "+R-R" is refused, and so is "+R+R".
        if (change.Mask & bits) Invalid(option, value, expected);
        change.Mask |= bits;
        if (on) change.Value |= bits;
        i = end == std::string::npos ? value.size() : end;
    }
    return change;
}

}  // namespace brx::cli
