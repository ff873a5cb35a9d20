#pragma once
// The syntax check of the "New filename:" and "New extension:" patterns, applied before a
// pattern is stored by the options dialog and before brixtol-cli takes one from --name or
// --ext. It only refuses what the composition cannot read; what a pattern does is
// engine/compose.h's business.
#include <string>
#include <string_view>

namespace brx {

// The method and wildcard setting the pattern is meant for ("Method" = advanced, "Use
// wildcards").
struct PatternSyntax {
    bool Advanced = false;
    bool Wildcards = false;
};

// True when text is an acceptable pattern for syntax. The empty text is always acceptable.
// A tag token of a known tag ("<Model>", "<Track:2>", metadata/tag_names.h) stands where
// plain text may stand; a token of an unknown name makes the pattern unacceptable.
bool ValidatePattern(std::string_view text, PatternSyntax syntax);

// The first token of text whose name is no known tag, as written ("<Camera>"), or empty.
std::string UnknownTagToken(std::string_view text);
// Empty when text is acceptable for syntax; else what the user is told: fieldMessage
// (kIllegalNameField or kIllegalExtField), and for an unknown tag token also the token and
// the names that are known.
std::string PatternRefusal(std::string_view text, PatternSyntax syntax, std::string_view fieldMessage);

// What the user is told about a refused pattern.
inline constexpr std::string_view kIllegalNameField = "The filename field is illegally formatted!";
inline constexpr std::string_view kIllegalExtField = "The extension field is illegally formatted!";

}  // namespace brx
