#pragma once
// Letter case for every letter (ß, accented letters, Greek, Cyrillic), by the rules of the
// current locale, through ICU: the case modes of the options set when "Change the case of
// letters beyond A-Z" is chosen. Names are bytes: only a name that is UTF-8 is read as
// letters; any other keeps every byte but the ASCII letters, which change as they always do.
#include <string>
#include <string_view>

namespace brx {

// The text in capitals, in small letters, or as a title: small letters but the first
// character and, with everyWord, every character after one whose code is below 'A' (a
// control character, a blank, a digit or one of the signs ! to @), the last character
// excepted: the rule of the title modes, over characters instead of bytes.
std::string UpperUnicodeText(std::string_view text);
std::string LowerUnicodeText(std::string_view text);
std::string TitleUnicodeText(std::string_view text, bool everyWord);

// True when text is well-formed UTF-8.
bool IsUtf8(std::string_view text);

}  // namespace brx
