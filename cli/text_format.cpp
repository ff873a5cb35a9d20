#include "cli/text_format.h"

#include <array>

#include "platform/file_attributes.h"

namespace brx::cli {

std::string EscapeField(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, text);
    return out;
}

namespace {

// The letter after the backslash of each byte that is escaped, 0 for the others.
constexpr std::array<char, 256> kEscapeLetters = [] {
    std::array<char, 256> letters{};
    letters['\\'] = '\\';
    letters['\t'] = 't';
    letters['\n'] = 'n';
    letters['\r'] = 'r';
    return letters;
}();

}  // namespace

void AppendEscaped(std::string& out, std::string_view text) {
    // Runs of ordinary bytes go in at once: this is written for every path of a long list.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char letter = kEscapeLetters[static_cast<unsigned char>(text[i])];
        if (letter == 0) continue;
        out.append(text.data() + start, i - start);
        out += '\\';
        out += letter;
        start = i + 1;
    }
    out.append(text.data() + start, text.size() - start);
}

void EscapedPaths::Append(std::string& out, const SharedText& dir, std::string_view baseName,
                          std::string_view extension) {
    // Equal folders are one interned text: the same text is the same address.
    if (&dir.str() != dir_) {
        dir_ = &dir.str();
        dirText_.clear();
        AppendEscaped(dirText_, dir.str());
        if (dir.empty() || dir.back() != '/') dirText_ += '/';
    }
    out += dirText_;
    AppendEscaped(out, baseName);
    if (extension.empty()) return;
    out += '.';
    AppendEscaped(out, extension);
}

namespace {

// value in decimal, with leading zeros to at least width digits (as "%0*d" for value >= 0);
// written by hand, as a printf per field was a sixth of a dry run's time.
void AppendPadded(std::string& out, int value, int width) {
    char digits[12];
    int n = 0;
    for (unsigned v = static_cast<unsigned>(value); v != 0 || n == 0; v /= 10) digits[n++] = static_cast<char>('0' + v % 10);
    for (int i = n; i < width; ++i) out += '0';
    while (n > 0) out += digits[--n];
}

void AppendFields(std::string& out, FILETIME ft, const char* suffix) {
    SYSTEMTIME st;
    if (!FileTimeToSystemTime(ft, st)) {
        out += '-';
        return;
    }
    AppendPadded(out, st.Year, 4);
    out += '-';
    AppendPadded(out, st.Month, 2);
    out += '-';
    AppendPadded(out, st.Day, 2);
    out += 'T';
    AppendPadded(out, st.Hour, 2);
    out += ':';
    AppendPadded(out, st.Minute, 2);
    out += ':';
    AppendPadded(out, st.Second, 2);
    out += suffix;
}

}  // namespace

void AppendUtcTime(std::string& out, FILETIME utc) { AppendFields(out, utc, "Z"); }

std::string FormatUtcTime(FILETIME utc) {
    std::string out;
    AppendUtcTime(out, utc);
    return out;
}

std::string FormatLocalTime(FILETIME local) {
    std::string out;
    AppendFields(out, local, "");
    return out;
}

std::string FormatTakenTime(const TakenTime* taken) {
    if (!taken) return "-";
    SYSTEMTIME fields;
    fields.Year = taken->year;
    fields.Month = taken->month;
    fields.Day = taken->day;
    fields.Hour = taken->hour;
    fields.Minute = taken->minute;
    fields.Second = taken->second;
    FILETIME time = 0;
    return SystemTimeToFileTime(fields, time) ? FormatLocalTime(time) : "-";
}

std::string FormatAttributes(std::uint32_t attributes) {
    std::string out;
    AppendAttributes(out, attributes);
    return out;
}

void StampColumns::Append(std::string& out, std::uint32_t attributes, FILETIME created, FILETIME accessed,
                          FILETIME written) {
    out += '\t';
    AppendAttributes(out, attributes);
    const FILETIME times[3] = {created, accessed, written};
    for (int i = 0; i < 3; ++i) {
        // The text shows whole seconds only, and whether a time is beyond the calendar depends
        // on its second alone.
        LastTime& last = last_[i];
        if (const FILETIME second = times[i] / kFileTimeTicksPerSecond; second != last.second) {
            last.second = second;
            last.text.clear();
            AppendUtcTime(last.text, times[i]);
        }
        out += '\t';
        out += last.text;
    }
}

void AppendAttributes(std::string& out, std::uint32_t attributes) {
    out += (attributes & FILE_ATTRIBUTE_READONLY) ? 'R' : '_';
    out += (attributes & FILE_ATTRIBUTE_ARCHIVE) ? 'A' : '_';
    out += (attributes & FILE_ATTRIBUTE_SYSTEM) ? 'S' : '_';
    out += (attributes & FILE_ATTRIBUTE_HIDDEN) ? 'H' : '_';
}

}  // namespace brx::cli
