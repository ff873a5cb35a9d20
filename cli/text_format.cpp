#include "cli/text_format.h"

#include <cstdio>

#include "platform/file_attributes.h"

namespace brx::cli {

std::string EscapeField(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

namespace {

std::string FormatFields(FILETIME ft, const char* suffix) {
    SYSTEMTIME st;
    if (!FileTimeToSystemTime(ft, st)) return "-";
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%s", st.Year, st.Month, st.Day,
                  st.Hour, st.Minute, st.Second, suffix);
    return text;
}

}  // namespace

std::string FormatUtcTime(FILETIME utc) { return FormatFields(utc, "Z"); }
std::string FormatLocalTime(FILETIME local) { return FormatFields(local, ""); }

std::string FormatAttributes(std::uint32_t attributes) {
    std::string out;
    out += (attributes & FILE_ATTRIBUTE_READONLY) ? 'R' : '_';
    out += (attributes & FILE_ATTRIBUTE_ARCHIVE) ? 'A' : '_';
    out += (attributes & FILE_ATTRIBUTE_SYSTEM) ? 'S' : '_';
    out += (attributes & FILE_ATTRIBUTE_HIDDEN) ? 'H' : '_';
    return out;
}

}  // namespace brx::cli
