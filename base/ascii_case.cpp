/*
 * Changes or compares ASCII letter case byte by byte, so a text keeps its length and the locale
 * plays no part.
 */
#include "base/ascii_case.h"

namespace brx {

void LowerAsciiLetters(std::string& text) {
    for (char& c : text) c = AsciiLower(c);
}

void UpperAsciiLetters(std::string& text) {
    for (char& c : text) c = AsciiUpper(c);
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Equal sizes keep b[i] in range in the loop below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace brx
