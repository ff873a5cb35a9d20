#include "ui/grid/grid_text.h"

#include "engine/compose/date_code.h"

namespace brx::ui {

namespace {

// A whole number with the thousands separator: 1234567 -> "1,234,567".
std::string FormatThousands(std::uint64_t value, const std::string& separator) {
    std::string digits = std::to_string(value);
    std::string text;
    text.reserve(digits.size() + digits.size() / 3 * separator.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += separator;
        text += digits[i];
    }
    return text;
}

}  // namespace

std::string FormatGridSize(std::uint64_t size, const RegionalSettings& settings) {
    constexpr std::uint64_t kKb = 1024, kMb = 1024 * 1024;
    if (size < 5 * kKb) return FormatThousands(size, settings.ThousandSeparator) + " b";
    if (size <= 5 * kMb)
        return FormatThousands((size + kKb / 2) / kKb, settings.ThousandSeparator) + " Kb";
    // Divided first, so that sizes near 2^64 cannot overflow the rounding.
    return FormatThousands(size / kMb + (size % kMb >= kMb / 2 ? 1 : 0),
                           settings.ThousandSeparator) + " Mb";
}

std::string FormatGridAttributes(std::uint32_t attributes) {
    std::string text = "____";
    if (attributes & 1) text[0] = 'R';
    if (attributes & 32) text[1] = 'A';
    if (attributes & 4) text[2] = 'S';
    if (attributes & 2) text[3] = 'H';
    return text;
}

std::string FormatGridTime(FILETIME time, const RegionalSettings& settings) {
    SYSTEMTIME st;
    if (!FileTimeToSystemTime(time, st)) return {};
    // Date and time formatted apart: a format's codes must not reach into the other's.
    return FormatDateTime(settings.ShortDateFormat, st, settings) + " " +
           FormatDateTime(settings.LongTimeFormat, st, settings);
}

}  // namespace brx::ui
