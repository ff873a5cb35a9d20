/*
 * Turns registry keys and values into REGEDIT4 text and back. The writer appends to one string:
 * Key opens a section and each Value after it belongs to that section, so the order of calls is
 * the structure of the file. The parser walks the text once with a Reader, whose position and line
 * number all the Read functions share and move forward. These return nothing on bad input, and
 * ParseRegedit alone counts the problem, skips the rest of the line and goes on.
 */
#include "platform/regedit_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "base/ascii_case.h"

namespace brx {

namespace {

constexpr const char* kHeader = "REGEDIT4";
constexpr const char* kEol = "\r\n";
constexpr std::size_t kHexLineLimit = 80;  // regedit wraps hex lists before this column

bool PrintableAscii(const std::string& text) {
    // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative. Empty
    // text counts as printable and is written as "".
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

void AppendQuoted(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        // The name a\b"c becomes "a\\b\"c", which ReadQuoted undoes.
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
}

// Wraps only after a comma, as regedit does: the first byte stays on the line of the value
// name however long that name is, since a line break right after the type is no hex list.
void AppendHexList(std::string& out, std::size_t lineStart, const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // "xx," plus a possible "\" must still fit on the line.
        if (i > 0 && out.size() - lineStart + 4 > kHexLineLimit) {
            // A continuation line starts with two blanks and takes three columns a byte. After 24
            // bytes it is 74 long and 74 + 4 still fits in 80; after 25 it is 77 and breaks, so
            // the backslash stands in column 78.
            out += '\\';
            out += kEol;
            // Taken before the indent, so that the two blanks count towards the limit.
            lineStart = out.size();
            out += "  ";
        }
        auto b = static_cast<unsigned char>(bytes[i]);
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
        if (i + 1 < bytes.size()) out += ',';
    }
}

void AppendValue(std::string& out, const RegNamedValue& v) {
    // Marks the column origin before the name is written, because the name uses up room on the
    // first line of a hex list.
    std::size_t lineStart = out.size();
    if (v.name.empty())
        out += '@';
    else
        AppendQuoted(out, v.name);
    out += '=';
    const std::string& data = v.value.data;
    switch (v.value.type) {
    case RegType::String:
        if (PrintableAscii(data)) {
            AppendQuoted(out, data);
        } else {
            out += "hex(1):";
            // Text that quotes cannot carry is listed as bytes with a closing zero: c3 a9 gives
            // hex(1):c3,a9,00. ReadData takes one zero off again.
            AppendHexList(out, lineStart, data + '\0');
        }
        break;
    case RegType::Dword:
        if (data.size() == 4) {
            std::uint32_t n = 0;
            // The data holds the low byte first, so the loop runs from the last byte down: 01 02
            // 00 00 gives dword:00000201.
            for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<unsigned char>(data[i]);
            char buf[16];
            std::snprintf(buf, sizeof buf, "dword:%08x", n);
            out += buf;
        } else {
            // Data of another length is no 32-bit number; listing its bytes keeps the length.
            out += "hex(4):";
            AppendHexList(out, lineStart, data);
        }
        break;
    case RegType::Binary:
        out += "hex:";
        AppendHexList(out, lineStart, data);
        break;
    default: {
        char buf[24];
        // At most 4 + 8 + 2 characters and the zero, so 24 bytes are enough for any 32-bit type
        // number.
        std::snprintf(buf, sizeof buf, "hex(%x):", static_cast<unsigned>(v.value.type));
        out += buf;
        AppendHexList(out, lineStart, data);
    }
    }
    out += kEol;
}

// A cursor over the text that knows its line number.
class Reader {
public:
    explicit Reader(const std::string& text) : s_(text) {}

    bool AtEnd() const { return p_ >= s_.size(); }
    char Peek() const { return AtEnd() ? '\0' : s_[p_]; }
    std::size_t Line() const { return line_; }

    bool Take(char c) {
        // Peek also gives '\0' at the end, so AtEnd is needed to tell that from a real zero byte
        // in the text.
        if (Peek() != c || AtEnd()) return false;
        Advance();
        return true;
    }
    bool TakeWord(const char* word) {  // ASCII letters regardless of case
        const std::string_view w(word);
        if (!StartsWithIgnoringAsciiCase(std::string_view(s_).substr(p_), w)) return false;
        // Skips Advance, and with it the line count, so word must not contain a line feed.
        p_ += w.size();
        return true;
    }
    void SkipBlanks() {
        while (Peek() == ' ' || Peek() == '\t') Advance();
    }
    // True at the end of a line (consumed) or of the text.
    bool TakeEol() {
        SkipBlanks();
        // A CR counts as a line end only before LF or at the very end of the text. A CR before
        // anything else is consumed and the result is false.
        if (Take('\r') && AtEnd()) return true;
        return AtEnd() || Take('\n');
    }
    std::string RestOfLine() {
        std::size_t start = p_;
        while (!AtEnd() && Peek() != '\n') Advance();
        std::size_t end = p_;
        if (end > start && s_[end - 1] == '\r') --end;
        Take('\n');
        return s_.substr(start, end - start);
    }
    void Advance() {
        if (s_[p_] == '\n') ++line_;
        ++p_;
    }

private:
    // Only a reference: the text must outlive the Reader.
    const std::string& s_;
    std::size_t p_ = 0;
    std::size_t line_ = 1;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A quoted text after its opening quote; \\ and \" are the only escapes.
std::optional<std::string> ReadQuoted(Reader& r) {
    std::string text;
    while (!r.AtEnd()) {
        char c = r.Peek();
        r.Advance();
        if (c == '"') return text;
        if (c == '\\') {
            char e = r.Peek();
            if (e != '\\' && e != '"') return std::nullopt;
            r.Advance();
            c = e;
        }
        text += c;
    }
    return std::nullopt;
}

// Stops after maxDigits, which must be at most 8 to fit 32 bits. A further digit stays unread and
// fails the caller's next check: in dword:123456789 the 9 is found where the line should end.
std::optional<std::uint32_t> ReadHexNumber(Reader& r, std::size_t maxDigits) {
    std::uint32_t n = 0;
    std::size_t digits = 0;
    for (int d; digits < maxDigits && (d = HexDigit(r.Peek())) >= 0; ++digits) {
        n = (n << 4) | static_cast<std::uint32_t>(d);
        r.Advance();
    }
    if (digits == 0) return std::nullopt;
    return n;
}

// "xx,xx,\<EOL>  xx" up to the end of the line.
std::optional<std::string> ReadHexList(Reader& r) {
    std::string bytes;
    r.SkipBlanks();
    // Earlier versions could break the line right after the type when the name was long.
    if (r.Take('\\') && (!r.TakeEol() || r.AtEnd())) return std::nullopt;
    r.SkipBlanks();
    // An empty list is valid and gives a value with no bytes.
    if (r.AtEnd() || r.Peek() == '\r' || r.Peek() == '\n') return bytes;
    for (;;) {
        r.SkipBlanks();
        int hi = HexDigit(r.Peek());
        // Each byte needs exactly two digits, so a comma with nothing after it, as in "0a,", fails
        // here.
        if (hi < 0) return std::nullopt;
        r.Advance();
        int lo = HexDigit(r.Peek());
        if (lo < 0) return std::nullopt;
        r.Advance();
        bytes += static_cast<char>(hi * 16 + lo);
        r.SkipBlanks();
        // The list ends at the first byte without a comma; whether the line ends there too is left
        // to ParseRegedit.
        if (!r.Take(',')) return bytes;
        r.SkipBlanks();
        if (r.Take('\\')) {
            if (!r.TakeEol() || r.AtEnd()) return std::nullopt;
        }
    }
}

std::optional<RegValue> ReadData(Reader& r) {
    RegValue v;
    if (r.Take('"')) {
        auto text = ReadQuoted(r);
        if (!text) return std::nullopt;
        v.type = RegType::String;
        v.data = std::move(*text);
        return v;
    }
    if (r.TakeWord("dword:")) {
        auto n = ReadHexNumber(r, 8);
        if (!n) return std::nullopt;
        v.type = RegType::Dword;
        // Low byte first, the reverse of AppendValue: 00000201 gives 01 02 00 00.
        for (int i = 0; i < 4; ++i) v.data += static_cast<char>((*n >> (8 * i)) & 0xFF);
        return v;
    }
    if (!r.TakeWord("hex")) return std::nullopt;
    v.type = RegType::Binary;
    if (r.Take('(')) {
        auto type = ReadHexNumber(r, 8);
        if (!type || !r.Take(')')) return std::nullopt;
        // The number is taken as it is, so types without a case of their own in AppendValue keep
        // their number when written again.
        v.type = static_cast<RegType>(*type);
    }
    if (!r.Take(':')) return std::nullopt;
    auto bytes = ReadHexList(r);
    if (!bytes) return std::nullopt;
    // Text written as hex(1) carries its terminating zero.
    if (v.type == RegType::String && !bytes->empty() && bytes->back() == '\0') bytes->pop_back();
    v.data = std::move(*bytes);
    return v;
}

// "[HIVE]" or "[HIVE\a\b]" -> "" or "a\b"; nothing when it names another hive, an empty
// key name or more than kMaxKeyDepth levels.
std::optional<std::string> KeyPathOf(const std::string& line, const std::string& hive) {
    // The last bracket closes the key, so names may contain one: "[HIVE\a]b]" gives "a]b". Only
    // blanks may follow it.
    std::size_t close = line.rfind(']');
    if (line.empty() || line[0] != '[' || close == std::string::npos) return std::nullopt;
    for (std::size_t i = close + 1; i < line.size(); ++i)
        if (line[i] != ' ' && line[i] != '\t') return std::nullopt;
    std::string full = line.substr(1, close - 1);
    std::string head = full.substr(0, full.find('\\'));
    if (!SameRegName(head, hive)) return std::nullopt;
    if (head.size() == full.size()) return std::string();
    std::string path = full.substr(head.size() + 1);
    // Empty levels are refused at either end and in the middle. A path has one backslash fewer
    // than levels, so 511 of them (512 levels) pass and 512 do not.
    if (path.empty() || path.front() == '\\' || path.back() == '\\' ||
        path.find("\\\\") != std::string::npos ||
        std::count(path.begin(), path.end(), '\\') >= static_cast<std::ptrdiff_t>(kMaxKeyDepth))
        return std::nullopt;
    return path;
}

}  // namespace

bool SameRegName(const std::string& a, const std::string& b) {
    return EqualIgnoringAsciiCase(a, b);
}

std::string FoldedRegName(const std::string& name) {
    std::string folded = name;
    LowerAsciiLetters(folded);
    return folded;
}

RegeditWriter::RegeditWriter(const std::string& hive) : hive_(hive), out_(kHeader) { out_ += kEol; }

void RegeditWriter::Key(const std::string& path) {
    out_ += kEol;  // the blank line that ends the header or the key before
    out_ += '[';
    out_ += hive_;
    if (!path.empty()) {
        out_ += '\\';
        out_ += path;
    }
    out_ += ']';
    out_ += kEol;
}

void RegeditWriter::Value(const RegNamedValue& value) { AppendValue(out_, value); }

// Callable only on an rvalue, as it moves the text out; the writer is not to be used afterwards.
std::string RegeditWriter::Text() && {
    out_ += kEol;
    return std::move(out_);
}

RegeditParse ParseRegedit(const std::string& text, const std::string& hive) {
    RegeditParse result;
    auto problem = [&](std::size_t line, const std::string& what) {
        // Each call counts, but only the first one sets the message.
        if (result.problems++ == 0) result.firstProblem = "line " + std::to_string(line) + ": " + what;
    };

    Reader r(text);
    // The comparison is exact, case included, and without this header nothing else is read.
    if (r.RestOfLine() != kHeader) {
        problem(1, "not a REGEDIT4 file");
        return result;
    }
    RegKey* current = nullptr;
    bool skippingKey = false;  // values of a key that could not be read are skipped with it
    while (!r.AtEnd()) {
        r.SkipBlanks();
        // Noted before reading, since a wrapped hex list moves the Reader on to later lines.
        std::size_t line = r.Line();
        char c = r.Peek();
        if (c == '\r' || c == '\n' || c == ';') {
            r.RestOfLine();
        } else if (c == '[') {
            auto path = KeyPathOf(r.RestOfLine(), hive);
            skippingKey = !path;
            if (path) {
                // A key that appears twice gives two entries; they are not merged here.
                result.keys.push_back({std::move(*path), {}});
                // Taken again after each push_back, which may move the keys and leave an older
                // pointer dangling.
                current = &result.keys.back();
            } else {
                current = nullptr;
                problem(line, "unreadable key name");
            }
        } else {
            RegNamedValue v;
            bool ok = true;
            if (r.Take('@')) {
            } else if (r.Take('"')) {
                auto name = ReadQuoted(r);
                // An empty quoted name is refused, because an empty name stands for the default
                // value, written as @.
                ok = name.has_value() && !name->empty();
                if (ok) v.name = std::move(*name);
            } else {
                ok = false;
            }
            r.SkipBlanks();
            ok = ok && r.Take('=');
            r.SkipBlanks();
            std::optional<RegValue> data;
            if (ok) data = ReadData(r);
            // Anything but blanks after the data makes the whole value unreadable.
            ok = data.has_value() && r.TakeEol();
            if (!ok) {
                r.RestOfLine();
                problem(line, "unreadable value");
            } else if (!current) {
                // A readable value under a skipped key is dropped without a count, as the key was
                // counted already; an unreadable one is still counted above.
                if (!skippingKey) problem(line, "value outside of a key");
            } else {
                v.value = std::move(*data);
                current->values.push_back(std::move(v));
            }
        }
    }
    return result;
}

}  // namespace brx
