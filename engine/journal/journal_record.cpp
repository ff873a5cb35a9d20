/*
 * Turns journal records into tab-separated lines and back. The writer puts down the kind letter,
 * position, phase, paths, numbers and last the file's identity, and the parser takes the fields in
 * that same order. Both ask the same small functions which fields a kind has, so a change of
 * format has to be made there and in the switches of both. Paths are escaped so that no tab or
 * line break of theirs remains, which lets a line be split at its tabs before anything is
 * unescaped. A line that does not fit its kind exactly is refused whole.
 */
#include "engine/journal/journal_record.h"

#include <charconv>
#include <cstring>

namespace brx {

namespace {

void AppendNumber(std::string& out, std::uint64_t n) {
    // The largest 64-bit number has 20 digits, so to_chars cannot run out of room and its error is
    // not looked at.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out += '\t';
    out.append(digits, end);
}

void AppendField(std::string& out, std::string_view field) {
    out += '\t';
    AppendEscaped(out, field);
}

// True only when the whole text is one decimal number that fits 64 bits: "12x" stops before the x
// and is refused, as are a sign, a space, an empty field and an overflow.
bool ParseNumber(std::string_view text, std::uint64_t& n) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The fields after kind, position (and phase) of each kind.
std::size_t PathCount(RecordKind kind) {
    switch (kind) {
        case RecordKind::Planned: case RecordKind::Moved: case RecordKind::InTrash: case RecordKind::FromTrash: return 2;
        case RecordKind::ToTrash: case RecordKind::Times: case RecordKind::Attributes: case RecordKind::PlannedStamps:
            return 1;
        default: return 0;
    }
}

// AppendRecordLine must write exactly this many numbers for the kind, in the order ParseRecordLine
// reads them, or the line will not be read back.
std::size_t NumberCount(RecordKind kind) {
    switch (kind) {
        case RecordKind::Planned: return 1;
        case RecordKind::Times: return 4;
        case RecordKind::PlannedStamps: return 7;
        case RecordKind::Attributes: return 2;
        default: return 0;
    }
}

// The file's device and inode, which follow the other fields where it is known.
bool HasIdentity(RecordKind kind) { return kind == RecordKind::Planned || kind == RecordKind::Moved; }

// The three kinds left out tell of the plan itself, so before or after the planned step has no
// meaning for them.
bool HasPhase(RecordKind kind) {
    return kind != RecordKind::Planned && kind != RecordKind::PlannedNotDone && kind != RecordKind::PlannedStamps;
}

// Checked before a letter is cast to RecordKind. The letters D, U and E are not among them, so
// those journal lines are no records here.
bool IsKind(char letter) { return letter != 0 && std::string_view("PAMTtRSXfF").find(letter) != std::string_view::npos; }

}  // namespace

// The fields are views into line, so its text must outlive them. There is at least one: an empty
// line gives one empty field, and a tab at the end gives an empty last one.
std::vector<std::string_view> SplitJournalFields(std::string_view line) {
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
    // Kept outside the loop, as the byte-by-byte search goes on from here, either within the eight
    // bytes that hold a hit or over the last few that fill no word.
    std::size_t i = 0;
    for (; i + 8 <= field.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, field.data() + i, 8);
        // The XOR turns each byte equal to the sought character into zero: a backslash is 0x5C,
        // and 0x5C ^ 0x5C is 0.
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
    // Whole stretches between escapes are copied at once. For a, tab, b the search gives 1: "a" is
    // appended, then a backslash and "t", and "b" follows after the loop.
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
        // A lone backslash at the very end has nothing to escape and is kept as it is.
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        // Both characters are used up together, so an escaped backslash followed by t gives a
        // backslash and t, not a tab.
        const char next = field[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return out;
}

void AppendRecordLine(std::string& out, const JournalRecord& record) {
    out += static_cast<char>(record.Kind);
    AppendNumber(out, record.Position);
    if (HasPhase(record.Kind)) out += record.After ? "\ta" : "\tb";
    const std::size_t paths = PathCount(record.Kind);
    if (paths > 0) AppendField(out, record.From);
    if (paths > 1) AppendField(out, record.To);
    switch (record.Kind) {
        // Two flags in one number: a copy that also sends a file in its way to the trash is
        // written as 3.
        case RecordKind::Planned: AppendNumber(out, (record.Copy ? 1 : 0) | (record.RecycleInTheWay ? 2 : 0)); break;
        case RecordKind::Times:
            AppendNumber(out, record.OldAccessed);
            AppendNumber(out, record.OldWritten);
            AppendNumber(out, record.NewAccessed);
            AppendNumber(out, record.NewWritten);
            break;
        case RecordKind::PlannedStamps:
            AppendNumber(out, record.OldAccessed);
            AppendNumber(out, record.OldWritten);
            AppendNumber(out, record.OldAttributes);
            AppendNumber(out, record.NewAccessed);
            AppendNumber(out, record.NewWritten);
            AppendNumber(out, record.NewAttributes);
            AppendNumber(out, record.Stamps);
            break;
        case RecordKind::Attributes:
            AppendNumber(out, record.OldAttributes);
            AppendNumber(out, record.NewAttributes);
            break;
        default: break;
    }
    // The identity comes last and may be missing; the parser tells by the number of fields whether
    // it is there.
    if (HasIdentity(record.Kind) && record.File.Known()) {
        AppendNumber(out, record.File.device);
        AppendNumber(out, record.File.inode);
    }
    out += '\n';
}

std::optional<JournalRecord> ParseRecordLine(std::string_view line) {
    const std::vector<std::string_view> fields = SplitJournalFields(line);
    if (fields[0].size() != 1 || !IsKind(fields[0][0])) return std::nullopt;
    JournalRecord record;
    record.Kind = static_cast<RecordKind>(fields[0][0]);
    const std::size_t paths = PathCount(record.Kind), numbers = NumberCount(record.Kind);
    const bool phase = HasPhase(record.Kind);
    // Kind and position make the 2. A Planned line has 2 + 2 paths + 1 number = 5 fields, or 7
    // with device and inode; a PlannedStamps line has 2 + 1 + 7 = 10.
    const std::size_t count = 2 + (phase ? 1 : 0) + paths + numbers;
    const bool identity = HasIdentity(record.Kind) && fields.size() == count + 2;
    if (fields.size() != count && !identity) return std::nullopt;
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
    // Seven is the most NumberCount gives, for PlannedStamps; a kind with more needs a larger
    // array.
    std::uint64_t n[7] = {};
    for (std::size_t i = 0; i < numbers; ++i)
        if (!ParseNumber(fields[at++], n[i])) return std::nullopt;
    constexpr std::uint64_t kMaxAttributes = 0xFFFFFFFF;
    switch (record.Kind) {
        case RecordKind::Planned:
            if (n[0] > 3) return std::nullopt;
            record.Copy = (n[0] & 1) != 0;
            record.RecycleInTheWay = (n[0] & 2) != 0;
            break;
        case RecordKind::Times:
            record.OldAccessed = n[0], record.OldWritten = n[1], record.NewAccessed = n[2], record.NewWritten = n[3];
            break;
        case RecordKind::PlannedStamps:
            // Values too large for their narrower fields are refused here, as the casts below
            // would cut them short without a word.
            if (n[2] > kMaxAttributes || n[5] > kMaxAttributes || n[6] > (kPlannedTimes | kPlannedAttributes))
                return std::nullopt;
            record.OldAccessed = n[0], record.OldWritten = n[1];
            record.OldAttributes = static_cast<std::uint32_t>(n[2]);
            record.NewAccessed = n[3], record.NewWritten = n[4];
            record.NewAttributes = static_cast<std::uint32_t>(n[5]);
            record.Stamps = static_cast<std::uint8_t>(n[6]);
            break;
        case RecordKind::Attributes:
            if (n[0] > kMaxAttributes || n[1] > kMaxAttributes) return std::nullopt;
            record.OldAttributes = static_cast<std::uint32_t>(n[0]);
            record.NewAttributes = static_cast<std::uint32_t>(n[1]);
            break;
        default: break;
    }
    // After the numbers, at stands on the device. The writer leaves an unknown identity out, so a
    // pair that is not Known() makes the line invalid.
    if (identity && (!ParseNumber(fields[at], record.File.device) || !ParseNumber(fields[at + 1], record.File.inode) ||
                     !record.File.Known()))
        return std::nullopt;
    return record;
}

}  // namespace brx
