#include "options/pattern_check.h"

#include <array>
#include <cstdint>
#include <string>

#include "metadata/tag_names.h"

namespace brx {

namespace {

// The character classes of the scan; a set of them is a bit mask.
enum CharClass : std::uint8_t {
    ccColon = 1 << 0,
    ccWildcard = 1 << 1,
    ccQuote = 1 << 2,
    ccOpen = 1 << 3,
    ccClose = 1 << 4,
    ccDigit = 1 << 5,
    ccHash = 1 << 6,
    ccOther = 1 << 7,
};
constexpr std::uint8_t kEveryClass = 0xFF;
constexpr std::uint8_t kAfterOutside = ccColon | ccClose;  // at the start, after ">" or a closing quote
constexpr std::uint8_t kAfterOpeningQuote = ccOpen | ccClose;

CharClass ClassOf(char c) {
    switch (c) {
    case ':': return ccColon;
    case '*':
    case '?': return ccWildcard;
    case '"': return ccQuote;
    case '<': return ccOpen;
    case '>': return ccClose;
    case '#': return ccHash;
    default: return c >= '0' && c <= '9' ? ccDigit : ccOther;
    }
}

// Pieces no pattern may hold anywhere.
constexpr std::array<std::string_view, 9> kForbidden = {"\\", "/", "::", "<:", ":>",
                                                        ">>", "<<", "<>", "\":"};

bool HoldsAny(std::string_view text, std::string_view characters) {
    return text.find_first_of(characters) != std::string_view::npos;
}

}  // namespace

bool ValidatePattern(std::string_view text, PatternSyntax syntax) {
    if (text.empty()) return true;
    // A known tag gives plain text (without any character the patterns treat specially):
    // checked as one letter in its place.
    std::string untagged;
    TagToken token;
    for (std::size_t from = 0; FindTagToken(text, from, token); from = token.end) {
        if (!token.tag) return false;
        untagged.append(text.substr(from, token.begin - from)).append(1, 'x');
    }
    if (!untagged.empty()) {
        untagged.append(text.substr(token.end));
        return ValidatePattern(untagged, syntax);
    }
    for (std::string_view piece : kForbidden)
        if (text.find(piece) != std::string_view::npos) return false;
    if (text.find('<') == text.size() - 1) return false;
    if (!syntax.Advanced) {
        if (HoldsAny(text, ":\"<>")) return false;
        if (!syntax.Wildcards && HoldsAny(text, "*?")) return false;
    }

    bool quoted = false;
    std::uint8_t refused = kAfterOutside;  // the classes that may not come next
    for (char c : text) {
        const CharClass cls = ClassOf(c);
        if (refused & cls) return false;
        switch (cls) {
        case ccQuote:
            quoted = !quoted;
            refused = quoted ? kAfterOpeningQuote : kAfterOutside;
            break;
        case ccHash: refused = kEveryClass & ~ccClose; break;
        case ccColon:
            if (quoted) refused = ccColon | ccOpen | ccClose;
            break;
        case ccOpen: refused = ccQuote | ccOpen | ccOther; break;
        case ccClose: refused = kAfterOutside; break;
        default: break;
        }
    }
    // A quote opened and followed by nothing that changed the set is left open.
    return !(quoted && refused == kAfterOpeningQuote);
}

std::string UnknownTagToken(std::string_view text) {
    TagToken token;
    for (std::size_t from = 0; FindTagToken(text, from, token); from = token.end)
        if (!token.tag) return std::string(text.substr(token.begin, token.end - token.begin));
    return {};
}

std::string PatternRefusal(std::string_view text, PatternSyntax syntax, std::string_view fieldMessage) {
    if (ValidatePattern(text, syntax)) return {};
    const std::string token = UnknownTagToken(text);
    std::string message(fieldMessage);
    if (token.empty()) return message;
    message.append("\n").append(token).append(" is no tag. Known tags: ");
    for (std::size_t i = 0; i < kTags.size(); ++i) message.append(i ? ", " : "").append(kTags[i].name);
    return message + ".";
}

}  // namespace brx
