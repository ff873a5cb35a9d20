#pragma once
// The syntax check of the "New filename:" and "New extension:" patterns, applied before a
// pattern is stored by the options dialog and before brixtol-cli takes one from --name or
// --ext. It only refuses what the composition cannot read; what a pattern does is
// engine/compose.h's business.
#include <string_view>

namespace brx {

// The method and wildcard setting the pattern is meant for ("Method" = advanced, "Use
// wildcards").
struct PatternSyntax {
    bool Advanced = false;
    bool Wildcards = false;
};

// True when text is an acceptable pattern for syntax. The empty text is always acceptable.
bool ValidatePattern(std::string_view text, PatternSyntax syntax);

// What the user is told about a refused pattern.
inline constexpr std::string_view kIllegalNameField = "The filename field is illegally formatted!";
inline constexpr std::string_view kIllegalExtField = "The extension field is illegally formatted!";

}  // namespace brx
