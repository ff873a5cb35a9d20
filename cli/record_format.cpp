/*
 * Appends records of named fields to the caller's string as CSV or JSON. Header comes first, then
 * Begin, the fields and End for each record, and Footer last. The field methods go through Name,
 * which sets the commas by first_, and Begin resets that flag. An object therefore works on one
 * record at a time, while separate objects can format separate blocks of the same output.
 */
#include "cli/record_format.h"

#include "cli/text_format.h"

namespace brx::cli {

namespace {

// The length of the well-formed UTF-8 sequence at text[i], or 0 when there is none.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    std::size_t n = 0;
    // The narrowed ranges refuse longer forms than needed and values above U+10FFFF: E0 9F BF
    // would spell U+07FF, which fits in two bytes, so after E0 the second byte starts at A0.
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) n = 2;
    else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;  // no encoded surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + n > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return n;
}

void AppendHex4(std::string& out, unsigned value) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        // A quote inside the field is doubled, so a"b is written as "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20) {
            switch (c) {
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default: AppendHex4(out, c);
            }
            ++i;
        } else if (const std::size_t n = Utf8Length(text, i); n > 0) {
            out.append(text.data() + i, n);
            i += n;
        } else {
            AppendHex4(out, 0xDC00u + c);
            ++i;
        }
    }
    out += '"';
}

std::string RecordFormat::Header(std::initializer_list<std::string_view> names) const {
    if (json_) return "[";
    std::string line;
    for (std::string_view name : names) {
        if (!line.empty()) line += ',';
        AppendCsvField(line, name);
    }
    return line + "\r\n";
}

// The line break comes first because a JSON record ends without one; with no records the output is
// still a valid empty array.
std::string RecordFormat::Footer() const { return json_ ? "\n]\n" : ""; }

void RecordFormat::Begin(std::string& out, std::size_t index) {
    first_ = true;
    // The comma precedes every record but number 0, so no record needs to know whether another
    // follows.
    if (json_) out += index == 0 ? "\n{" : ",\n{";
}

void RecordFormat::Name(std::string& out, std::string_view name) {
    if (!first_) out += ',';
    first_ = false;
    // CSV needs only the comma, as its names stand in the header.
    if (!json_) return;
    AppendJsonString(out, name);
    out += ':';
}

void RecordFormat::Text(std::string& out, std::string_view name, std::string_view value) {
    Name(out, name);
    if (json_)
        AppendJsonString(out, value);
    else
        AppendCsvField(out, value);
}

void RecordFormat::Number(std::string& out, std::string_view name, std::uint64_t value) {
    Name(out, name);
    AppendDecimal(out, value);
}

void RecordFormat::Flag(std::string& out, std::string_view name, bool value) {
    Name(out, name);
    out += json_ ? (value ? "true" : "false") : (value ? "1" : "0");
}

void RecordFormat::Stamps(std::string& out, std::uint32_t attributes, FILETIME created, FILETIME accessed,
                          FILETIME written) {
    // These go through Text, so a time beyond the calendar is the string "-" in JSON too.
    Text(out, "attrib", FormatAttributes(attributes));
    Text(out, "created", FormatUtcTime(created));
    Text(out, "accessed", FormatUtcTime(accessed));
    Text(out, "written", FormatUtcTime(written));
}

void RecordFormat::End(std::string& out) { out += json_ ? "}" : "\r\n"; }

}  // namespace brx::cli
