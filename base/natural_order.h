#pragma once
// Names with their numbers in order of value: IMG_2 before IMG_10. A run of ASCII digits
// compares as the number it writes, of any length; everything else compares as it does in
// the byte order it stands beside. Of names equal so, the one whose first differing run has
// fewer leading zeros comes first (IMG_2 before IMG_02), then the bytes decide: no two
// different names are ever equal.
#include <cstdint>
#include <string_view>

namespace brx {

// Which order names are sorted in: the bytes as they are, or numbers by their value.
enum class NameOrder : std::uint8_t { Bytes, Natural };

// Below 0 when a comes first, 0 when a and b are the same bytes, above 0 when b comes first.
// foldCase: the bytes beside the numbers compare with ASCII letters upper-cased (a folder's
// listing order); else as unsigned bytes (the lists' sort keys).
int CompareNaturally(std::string_view a, std::string_view b, bool foldCase);

inline bool NaturallyBefore(std::string_view a, std::string_view b, bool foldCase) {
    return CompareNaturally(a, b, foldCase) < 0;
}

constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace brx
