/*
 * Turns the date texts of photos and videos into a checked TakenTime. ParseTakenTime walks the
 * text once from left to right: to the first digit, over a four-digit year, up to five shorter
 * fields and a fraction of a second, with Number moving the index along. The ranges are checked
 * only at the end, and whatever follows the parsed part, such as a UTC offset, is ignored.
 */
#include <cstddef>

#include "metadata/file_tags.h"

namespace brx {

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads up to maxDigits digits at position i; false when there is none.
bool Number(std::string_view text, std::size_t& i, std::size_t maxDigits, int& value) {
    const std::size_t start = i;
    value = 0;
    while (i < text.size() && i - start < maxDigits && text[i] >= '0' && text[i] <= '9') value = value * 10 + (text[i++] - '0');
    return i > start;
}

bool IsSeparator(char c) { return c == ':' || c == '-' || c == ' ' || c == 'T' || c == '/' || c == '.'; }

}  // namespace

std::optional<TakenTime> ParseTakenTime(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && !(text[i] >= '0' && text[i] <= '9')) ++i;  // "UTC 2024-..."
    const std::size_t yearStart = i;
    // What a text that ends early leaves out: "2024" alone means 1 January at midnight.
    int fields[6] = {0, 1, 1, 0, 0, 0};
    if (!Number(text, i, 4, fields[0]) || i - yearStart != 4) return std::nullopt;
    std::size_t count = 1;
    // A point ends the fields, as it may only introduce the fraction.
    while (count < 6 && i + 1 < text.size() && IsSeparator(text[i]) && text[i] != '.') {
        std::size_t next = i + 1;
        while (next < text.size() && text[next] == ' ') ++next;  // "2024:06:01  14:30"
        if (!Number(text, next, 2, fields[count])) break;
        i = next;
        ++count;
    }
    int millisecond = 0;
    if (count == 6 && i + 1 < text.size() && text[i] == '.') {
        // Fractions of a second: the first three digits count.
        std::size_t f = i + 1;
        // Falls to 0 after three digits: ".5" gives 500, ".1234" gives 123.
        int scale = 100;
        while (f < text.size() && text[f] >= '0' && text[f] <= '9') {
            millisecond += (text[f++] - '0') * scale;
            scale /= 10;
        }
    }
    const int year = fields[0], month = fields[1], day = fields[2];
    // The month is tested before DaysInMonth uses it as an index. An unset "0000:00:00 00:00:00"
    // is refused here.
    if (year < 1601 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (fields[3] > 23 || fields[4] > 59 || fields[5] > 59) return std::nullopt;
    TakenTime t;
    t.year = static_cast<std::uint16_t>(year);
    t.month = static_cast<std::uint8_t>(month);
    t.day = static_cast<std::uint8_t>(day);
    t.hour = static_cast<std::uint8_t>(fields[3]);
    t.minute = static_cast<std::uint8_t>(fields[4]);
    t.second = static_cast<std::uint8_t>(fields[5]);
    t.millisecond = static_cast<std::uint16_t>(millisecond);
    return t;
}

}  // namespace brx
