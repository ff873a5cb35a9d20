/*
 * Compiles a find and replace request once, to be applied to name after name. Compile turns the
 * text to find into PCRE2 code and the replacement into a list of pieces, text or group numbers,
 * so a bad request is refused before a name is touched. Apply walks a name from match to match,
 * copying the text between matches and adding the pieces for each. Plain text takes the same path
 * as a regular expression, with other compile options and a single text piece.
 */
#include "engine/edit/name_replace.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cstdint>
#include <variant>
#include <vector>

namespace brx {

namespace {

std::string LibraryMessage(int code) {
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(code, buffer, sizeof buffer);
    if (length < 0) return "error " + std::to_string(code);
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

// One piece of a replacement: text to copy, or the number of a group whose match is copied.
using Piece = std::variant<std::string, std::uint32_t>;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

struct NameReplacer::Compiled {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    pcre2_jit_stack* jitStack = nullptr;
    std::vector<Piece> replacement;
    bool everyMatch = false;

    // Compile can return early with some of these still null, which the PCRE2 free functions
    // accept. The context holds only a pointer to the JIT stack, so the two must live equally
    // long.
    ~Compiled() {
        pcre2_jit_stack_free(jitStack);
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }

    // The replacement split into pieces, each group reference checked against the pattern.
    bool ParseReplacement(std::string_view text, bool literal, ReplaceError& error) {
        if (literal) {
            replacement.emplace_back(std::string(text));
            return true;
        }
        std::uint32_t groups = 0;
        pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &groups);
        std::string pending;
        const auto fail = [&](const std::string& message, std::size_t at) {
            error = {"the replacement " + message, std::string::npos};
            error.Message += " (at offset " + std::to_string(at) + " of the replacement)";
            return false;
        };
        // Text gathered so far goes in ahead of the group to keep the pieces in order: "a$1b"
        // becomes "a", 1, "b".
        const auto group = [&](std::uint32_t number, std::size_t at) {
            if (number > groups) return fail("refers to group " + std::to_string(number) + ", which the pattern lacks", at);
            if (!pending.empty()) replacement.emplace_back(std::move(pending));
            pending.clear();
            replacement.emplace_back(number);
            return true;
        };
        // Takes the digits that follow, at most six, so the number cannot overflow: "$12" is group
        // 12, and group 1 before a "2" is written "${1}2". A seventh digit is plain text:
        // "$0000011" gives group 1 and then "1".
        const auto digits = [&](std::size_t& i, std::uint32_t& number) {
            number = 0;
            const std::size_t begin = i;
            while (i < text.size() && IsDigit(text[i]) && i - begin < 6)
                number = number * 10 + static_cast<std::uint32_t>(text[i++] - '0');
        };
        for (std::size_t i = 0; i < text.size();) {
            const char c = text[i];
            const std::size_t at = i;
            if (c == '\\' && i + 1 < text.size() && IsDigit(text[i + 1])) {
                ++i;
                std::uint32_t number;
                digits(i, number);
                if (!group(number, at)) return false;
            } else if (c == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
                pending += '\\';
                i += 2;
            } else if (c != '$') {
                pending += c;
                ++i;
            } else if (i + 1 < text.size() && text[i + 1] == '$') {
                pending += '$';
                i += 2;
            } else if (i + 1 < text.size() && IsDigit(text[i + 1])) {
                ++i;
                std::uint32_t number;
                digits(i, number);
                if (!group(number, at)) return false;
            } else if (i + 1 < text.size() && text[i + 1] == '{') {
                const std::size_t close = text.find('}', i + 2);
                if (close == std::string_view::npos) return fail("has a '${' without its '}'", at);
                const std::string name(text.substr(i + 2, close - i - 2));
                i = close + 1;
                if (name.empty()) return fail("has an empty '${}'", at);
                // This cannot hide a named group, since a PCRE2 group name does not begin with a
                // digit. The limit of six digits keeps stoul from throwing on a long number.
                if (name.find_first_not_of("0123456789") == std::string::npos) {
                    if (name.size() > 6) return fail("refers to group " + name + ", which the pattern lacks", at);
                    if (!group(static_cast<std::uint32_t>(std::stoul(name)), at)) return false;
                    continue;
                }
                const int number = pcre2_substring_number_from_name(code, reinterpret_cast<PCRE2_SPTR>(name.c_str()));
                if (number < 0) return fail("refers to the group '" + name + "', which the pattern lacks", at);
                if (!group(static_cast<std::uint32_t>(number), at)) return false;
            } else {
                return fail("has a '$' without a group number, {name} or a second '$' after it", at);
            }
        }
        if (!pending.empty()) replacement.emplace_back(std::move(pending));
        return true;
    }
};

std::string ReplaceError::Text() const {
    if (Offset == std::string::npos) return Message;
    return Message + " (at offset " + std::to_string(Offset) + " of the pattern)";
}

NameReplacer::NameReplacer(std::unique_ptr<Compiled> compiled) : compiled_(std::move(compiled)) {}
NameReplacer::~NameReplacer() = default;

std::unique_ptr<NameReplacer> NameReplacer::Compile(const ReplaceRequest& request, ReplaceError& error) {
    if (request.Find.empty()) {
        error = {"there is nothing to find", std::string::npos};
        return nullptr;
    }
    auto compiled = std::make_unique<Compiled>();
    compiled->everyMatch = request.EveryMatch;
    // With PCRE2_UTF alone, a name holding broken UTF-8 would make the match fail with an error;
    // PCRE2_MATCH_INVALID_UTF lets its valid stretches still be searched.
    std::uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    // \C could split a character of UTF-8 into bytes: it is refused.
    options |= request.RegularExpression ? PCRE2_NEVER_BACKSLASH_C : PCRE2_LITERAL;
    if (!request.MatchCase) options |= PCRE2_CASELESS;
    int code = 0;
    PCRE2_SIZE offset = 0;
    compiled->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(request.Find.data()), request.Find.size(), options,
                                   &code, &offset, nullptr);
    if (!compiled->code) {
        error = {LibraryMessage(code), static_cast<std::size_t>(offset)};
        return nullptr;
    }
    // Without a JIT (or where it cannot take the pattern) the interpreter matches alike.
    if (pcre2_jit_compile(compiled->code, PCRE2_JIT_COMPLETE) == 0) {
        compiled->jitStack = pcre2_jit_stack_create(32 * 1024, 1024 * 1024, nullptr);
    }
    compiled->context = pcre2_match_context_create(nullptr);
    if (!compiled->context) {
        error = {"out of memory", std::string::npos};
        return nullptr;
    }
    pcre2_set_match_limit(compiled->context, kReplaceMatchLimit);
    // The depth limit, 100000, bears on the interpreter only; JIT code ignores it. A limit that is
    // hit comes back from pcre2_match as a negative code, which Apply reports.
    pcre2_set_depth_limit(compiled->context, kReplaceMatchLimit / 10);
    if (compiled->jitStack) pcre2_jit_stack_assign(compiled->context, nullptr, compiled->jitStack);
    // Comes after the pattern is compiled because group numbers and names are looked up in the
    // compiled code.
    if (!compiled->ParseReplacement(request.ReplaceWith, !request.RegularExpression, error)) return nullptr;
    return std::unique_ptr<NameReplacer>(new NameReplacer(std::move(compiled)));
}

// Match data is made for each call, but the JIT stack is shared through the context, so one
// NameReplacer must not run Apply in two threads at once.
NameReplacer::Result NameReplacer::Apply(std::string_view name) const {
    Result result;
    const Compiled& c = *compiled_;
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(c.code, nullptr);
    if (!data) {
        result.Text = name;
        result.Error = "out of memory";
        return result;
    }
    const auto subject = reinterpret_cast<PCRE2_SPTR>(name.data());
    std::size_t copied = 0;  // name[0, copied) is in result.Text
    for (std::size_t offset = 0; offset <= name.size();) {
        // The whole name is passed with an offset, not just its rest, so that a lookbehind or ^
        // sees what stands before: "^a" matches only once in "aab".
        const int rc = pcre2_match(c.code, subject, name.size(), offset, 0, data, c.context);
        if (rc == PCRE2_ERROR_NOMATCH) break;
        if (rc < 0) {
            result.Text = name;
            result.Matched = false;
            result.Error = LibraryMessage(rc);
            pcre2_match_data_free(data);
            return result;
        }
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
        // \K may move a match's start before the search's: the text from copied on counts.
        const std::size_t start = std::max<std::size_t>(ov[0], copied);
        // \K in a lookahead can put the start after the end; raising the end keeps copied from
        // falling behind text already appended.
        const std::size_t end = std::max<std::size_t>(ov[1], start);
        result.Text.append(name.substr(copied, start - copied));
        for (const Piece& piece : c.replacement) {
            if (const auto* text = std::get_if<std::string>(&piece)) {
                result.Text += *text;
                continue;
            }
            // rc is one more than the highest group that matched. For (a)|(b), a match of "a"
            // gives 2, which rules out group 2; a match of "b" gives 3, and group 1 is ruled out
            // by PCRE2_UNSET.
            const std::uint32_t group = std::get<std::uint32_t>(piece);
            // A group that took no part in the match copies nothing.
            if (static_cast<int>(group) < rc && ov[2 * group] != PCRE2_UNSET)
                result.Text.append(name.substr(ov[2 * group], ov[2 * group + 1] - ov[2 * group]));
        }
        result.Matched = true;
        copied = end;
        if (!c.everyMatch) break;
        // Replacing every x* by "-" in "axb" gives "-a--b-": empty matches at 0, 2 and 3, and "x"
        // at 1. The last one is found because the loop also searches at the very end.
        if (end > start) {
            offset = end;
            continue;
        }
        // An empty match: the next search begins a character later, the character copied.
        if (end >= name.size()) break;
        // Continuation bytes (10xxxxxx) are stepped over so the next search does not begin inside
        // a character: "é", C3 A9, moves next by two.
        std::size_t next = end + 1;
        while (next < name.size() && (static_cast<unsigned char>(name[next]) & 0xC0) == 0x80) ++next;
        result.Text.append(name.substr(end, next - end));
        copied = next;
        offset = next;
    }
    pcre2_match_data_free(data);
    // Adds what follows the last match; without a match copied is still 0 and Text becomes the
    // whole name.
    result.Text.append(name.substr(copied));
    return result;
}

}  // namespace brx
