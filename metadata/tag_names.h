#pragma once
// The tags a name pattern can take from a file, written "<Name>" or "<Name:N>" in the name
// and extension patterns, and how such a token is found in a pattern. Header only: the
// options check knows the names without linking the readers.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/ascii_case.h"
#include "base/natural_order.h"

namespace brx {

enum class TagId : std::uint8_t {
    Make, Model, Lens, Iso, FNumber, Exposure, FocalLength, Width, Height, Orientation,
    Artist, AlbumArtist, Album, Title, Track, Disc, Year, Genre, Duration, SubSec, Folder,
};
inline constexpr std::size_t kTagCount = 21;

struct TagInfo {
    std::string_view name;     // as written in a pattern (any ASCII case)
    std::string_view example;  // what it gives, for the help and the options check's message
};
inline constexpr std::array<TagInfo, kTagCount> kTags = {{
    {"Make", "Canon"},         {"Model", "EOS R6"},        {"Lens", "RF24-105mm F4 L IS USM"},
    {"ISO", "400"},            {"FNumber", "5.6"},          {"Exposure", "1_250"},
    {"FocalLength", "50"},     {"Width", "6000"},           {"Height", "4000"},
    {"Orientation", "1"},      {"Artist", "Nina Holm"},     {"AlbumArtist", "Various"},
    {"Album", "Blue Hours"},   {"Title", "Harbour Lights"}, {"Track", "3"},
    {"Disc", "1"},             {"Year", "2024"},            {"Genre", "Jazz"},
    {"Duration", "245"},       {"SubSec", "042"},           {"Folder", "Holiday 2024"},
}};

// Which tags a composition needs read: a bit per TagId.
using TagMask = std::uint32_t;
constexpr TagMask TagBit(TagId tag) { return TagMask{1} << static_cast<unsigned>(tag); }

constexpr std::optional<TagId> TagByName(std::string_view name) {
    for (std::size_t i = 0; i < kTags.size(); ++i) {
        const std::string_view known = kTags[i].name;
        if (known.size() != name.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < known.size() && same; ++k) same = AsciiLower(known[k]) == AsciiLower(name[k]);
        if (same) return static_cast<TagId>(i);
    }
    return std::nullopt;
}

// One token of a pattern: '<', a letter, letters and digits, optionally ':' and the minimum
// number of digits, '>'. No pattern the check accepted before tokens holds one: it refused
// every '<' followed by a letter.
struct TagToken {
    std::size_t begin = 0, end = 0;  // [begin, end) of the pattern, '<' to '>' included
    std::string_view name;
    int digits = 0;              // 0: as the tag gives it
    std::optional<TagId> tag;    // unknown names have none
};

constexpr bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The first token at or after from; false when there is none.
constexpr bool FindTagToken(std::string_view text, std::size_t from, TagToken& token) {
    for (std::size_t open = text.find('<', from); open != std::string_view::npos; open = text.find('<', open + 1)) {
        std::size_t i = open + 1;
        if (i >= text.size() || !IsAsciiLetter(text[i])) continue;
        while (i < text.size() && (IsAsciiLetter(text[i]) || IsAsciiDigit(text[i]))) ++i;
        const std::size_t nameEnd = i;
        int digits = 0;
        if (i < text.size() && text[i] == ':') {
            const std::size_t first = ++i;
            while (i < text.size() && IsAsciiDigit(text[i]) && i - first < 3) digits = digits * 10 + (text[i++] - '0');
            if (i == first) continue;
        }
        if (i >= text.size() || text[i] != '>') continue;
        token.begin = open;
        token.end = i + 1;
        token.name = text.substr(open + 1, nameEnd - open - 1);
        token.digits = digits;
        token.tag = TagByName(token.name);
        return true;
    }
    return false;
}

// The tags the tokens of text name.
constexpr TagMask TagsIn(std::string_view text) {
    TagMask mask = 0;
    TagToken token;
    for (std::size_t from = 0; FindTagToken(text, from, token); from = token.end)
        if (token.tag) mask |= TagBit(*token.tag);
    return mask;
}

}  // namespace brx
