/*
 * Turns journal records into lines of text and reads such lines back, refusing those that do not
 * fit the layout exactly. PathCount, NumberCount and HasPhase hold the layout of each kind, and
 * both AppendRecordLine and ParseRecordLine follow them, so a new kind must agree in these tables,
 * in the branches of both functions and in the parser's list of kinds. Escaping keeps raw tabs out
 * of the paths, which is why a line is split first and its paths unescaped afterwards.
 */
#include "engine/journal_record.h"

#include <charconv>
#include <cstring>

namespace brx {

namespace {

void AppendNumber(std::string& out, std::uint64_t n) {
    // The largest 64-bit number has 20 digits, so the conversion always fits and its error needs
    // no check.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out += '\t';
    out.append(digits, end);
}

void AppendField(std::string& out, std::string_view field) {
    out += '\t';
    AppendEscaped(out, field);
}

bool ParseNumber(std::string_view text, std::uint64_t& n) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole field must be digits: "12x" stops early, "-1" and an empty field do not parse, and
    // a number beyond 64 bits gives an error.
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The fields after kind, position (and phase) of each kind.
std::size_t PathCount(char kind) {
    switch (kind) {
        case 'P': case 'M': case 't': case 'R': return 2;
        case 'T': case 'S': case 'X': return 1;
        default: return 0;
    }
}

std::size_t NumberCount(char kind) {
    switch (kind) {
        case 'P': return 1;
        case 'S': return 4;
        case 'X': return 2;
        default: return 0;
    }
}

bool HasPhase(char kind) { return kind != 'P' && kind != 'F'; }

}  // namespace

std::vector<std::string_view> SplitJournalFields(std::string_view line) {
    // There is always at least one field, even for an empty line, and neighbouring tabs give an
    // empty one. The views point into line's text, which must outlive them.
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

namespace {

bool IsEscaped(char c) { return c == '\\' || c == '\t' || c == '\n'; }

// Where the first byte to escape stands, or the size. Eight bytes at a time, as the plan of a
// long run escapes two paths per file and most have nothing to escape.
std::size_t FirstEscaped(std::string_view field) {
    constexpr std::uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
    // Not zero exactly when some byte of word is zero.
    const auto anyZeroByte = [](std::uint64_t word) { return (word - kOnes) & ~word & kHighs; };
    std::size_t i = 0;
    for (; i + 8 <= field.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, field.data() + i, 8);
        // XOR with a word of eight equal bytes turns each match into zero, so one test covers
        // eight bytes. It only tells that a match is there; the loop below finds where.
        if (anyZeroByte(word ^ (kOnes * '\\')) | anyZeroByte(word ^ (kOnes * '\t')) |
            anyZeroByte(word ^ (kOnes * '\n')))
            break;
    }
    while (i < field.size() && !IsEscaped(field[i])) ++i;
    return i;
}

}  // namespace

void AppendEscaped(std::string& out, std::string_view field) {
    std::size_t start = 0;
    // Stretches without escapes are copied whole, start being the first byte not yet copied. For
    // a, tab, b: "a" is appended, then backslash and t, start becomes 2, and the append after the
    // loop adds "b".
    for (std::size_t i = FirstEscaped(field); i < field.size(); ++i) {
        const char c = field[i];
        if (!IsEscaped(c)) continue;
        out.append(field.data() + start, i - start);
        out += '\\';
        out += c == '\\' ? '\\' : c == '\t' ? 't' : 'n';
        start = i + 1;
    }
    out.append(field.data() + start, field.size() - start);
}

std::string Unescaped(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        // Taking both characters at once keeps an escaped backslash followed by t from being read
        // as a tab. A lone backslash at the end is kept above.
        const char next = field[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return out;
}

void AppendRecordLine(std::string& out, const JournalRecord& record) {
    out += record.Kind;
    AppendNumber(out, record.Position);
    if (HasPhase(record.Kind)) out += record.After ? "\ta" : "\tb";
    const std::size_t paths = PathCount(record.Kind);
    if (paths > 0) AppendField(out, record.From);
    if (paths > 1) AppendField(out, record.To);
    switch (record.Kind) {
        case 'P': AppendNumber(out, record.Copy ? 1 : 0); break;
        case 'S':
            AppendNumber(out, record.Old1);
            AppendNumber(out, record.Old2);
            AppendNumber(out, record.New1);
            AppendNumber(out, record.New2);
            break;
        case 'X':
            AppendNumber(out, record.Old1);
            AppendNumber(out, record.New1);
            break;
        default: break;
    }
    out += '\n';
}

std::optional<JournalRecord> ParseRecordLine(std::string_view line) {
    const std::vector<std::string_view> fields = SplitJournalFields(line);
    if (fields[0].size() != 1) return std::nullopt;
    JournalRecord record;
    record.Kind = fields[0][0];
    const std::size_t paths = PathCount(record.Kind), numbers = NumberCount(record.Kind);
    const bool phase = HasPhase(record.Kind);
    // The tables answer for unknown kinds too, so the list must refuse them, "D" and "E" lines
    // included. An S line needs 2 + 1 + 1 + 4 = 8 fields; this exact count keeps the indexing
    // below in range.
    if (std::string_view("PMTtRSXfF").find(record.Kind) == std::string_view::npos ||
        fields.size() != 2 + (phase ? 1 : 0) + paths + numbers)
        return std::nullopt;
    std::uint64_t position = 0;
    if (!ParseNumber(fields[1], position)) return std::nullopt;
    record.Position = static_cast<std::size_t>(position);
    std::size_t at = 2;
    if (phase) {
        if (fields[at] != "a" && fields[at] != "b") return std::nullopt;
        record.After = fields[at++] == "a";
    }
    if (paths > 0) record.From = Unescaped(fields[at++]);
    if (paths > 1) record.To = Unescaped(fields[at++]);
    std::uint64_t n[4] = {};
    for (std::size_t i = 0; i < numbers; ++i)
        if (!ParseNumber(fields[at++], n[i])) return std::nullopt;
    if (record.Kind == 'P') {
        if (n[0] > 1) return std::nullopt;
        record.Copy = n[0] == 1;
    } else if (record.Kind == 'S') {
        record.Old1 = n[0], record.Old2 = n[1], record.New1 = n[2], record.New2 = n[3];
    } else if (record.Kind == 'X') {
        // X has two numbers, so its second one is New1, not Old2 as for S.
        record.Old1 = n[0], record.New1 = n[1];
    }
    return record;
}

}  // namespace brx
