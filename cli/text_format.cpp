#include "cli/text_format.h"

#include <cstdio>

#include "platform/file_attributes.h"

namespace brx::cli {

std::string EscapeField(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, text);
    return out;
}

void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
}

namespace {

void AppendFields(std::string& out, FILETIME ft, const char* suffix) {
    SYSTEMTIME st;
    if (!FileTimeToSystemTime(ft, st)) {
        out += '-';
        return;
    }
    char text[40];
    const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%s", st.Year, st.Month, st.Day,
                                st.Hour, st.Minute, st.Second, suffix);
    out.append(text, static_cast<std::size_t>(n));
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

std::string FormatAttributes(std::uint32_t attributes) {
    std::string out;
    AppendAttributes(out, attributes);
    return out;
}

void AppendStampColumns(std::string& out, std::uint32_t attributes, FILETIME created, FILETIME accessed,
                        FILETIME written) {
    out += '\t';
    AppendAttributes(out, attributes);
    for (const FILETIME time : {created, accessed, written}) {
        out += '\t';
        AppendUtcTime(out, time);
    }
}

void AppendAttributes(std::string& out, std::uint32_t attributes) {
    out += (attributes & FILE_ATTRIBUTE_READONLY) ? 'R' : '_';
    out += (attributes & FILE_ATTRIBUTE_ARCHIVE) ? 'A' : '_';
    out += (attributes & FILE_ATTRIBUTE_SYSTEM) ? 'S' : '_';
    out += (attributes & FILE_ATTRIBUTE_HIDDEN) ? 'H' : '_';
}

}  // namespace brx::cli
