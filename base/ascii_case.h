#pragma once
// Letter case of names: only the 26 ASCII letters have a case; every other byte (also of
// multi-byte characters) stays as it is.
#include <string>
#include <string_view>

namespace brx {

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

void LowerAsciiLetters(std::string& text);
void UpperAsciiLetters(std::string& text);

// The same bytes, apart from the case of ASCII letters.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix);

}  // namespace brx
