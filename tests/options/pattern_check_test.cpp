#include "options/pattern_check.h"

#include <gtest/gtest.h>

#include <string>

namespace brx {
namespace {

constexpr PatternSyntax kStandard{false, false};
constexpr PatternSyntax kStandardWildcards{false, true};
constexpr PatternSyntax kAdvanced{true, false};
constexpr PatternSyntax kAdvancedWildcards{true, true};

struct TPatternCase {
    const char* text;
    PatternSyntax syntax;
    bool accepted;
};

std::string SyntaxName(PatternSyntax s) {
    return std::string(s.Advanced ? "advanced" : "standard") + (s.Wildcards ? "+wildcards" : "");
}

TEST(ValidatePattern, AcceptsAndRefusesByTheProcedure) {
    const TPatternCase cases[] = {
        // The empty text, whatever the method.
        {"", kStandard, true},
        {"", kAdvanced, true},
        // Wildcards in the standard method only with "Use wildcards"; always in the advanced.
        {"file*", kStandard, false},
        {"file?", kStandard, false},
        {"file*", kStandardWildcards, true},
        {"f?le*", kStandardWildcards, true},
        {"*", kAdvanced, true},
        {"?", kAdvanced, true},
        {"*", kAdvancedWildcards, true},
        // Plain text and the date code in either method.
        {"Holiday 2024.jpg", kStandard, true},
        {"img|", kStandard, true},
        {"img|", kAdvanced, true},
        // The advanced method's tokens, alone and in text.
        {"<1:2>", kAdvanced, true},
        {"<#>", kAdvanced, true},
        {"\"a?:b*\"", kAdvanced, true},
        {"x<#>y", kAdvanced, true},
        {"*<3:1>_<#>", kAdvanced, true},
        {"\"ab:xy\"*", kAdvanced, true},
        {"<12>", kAdvanced, true},
        {"<*>", kAdvanced, true},
        // ...which the standard method refuses.
        {"<1:2>", kStandardWildcards, false},
        {"<#>", kStandard, false},
        {"\"a:b\"", kStandardWildcards, false},
        {"a>", kStandard, false},
        // The nine forbidden pieces, in every method.
        {"a\\b", kAdvanced, false},
        {"a/b", kStandardWildcards, false},
        {"a::b", kAdvanced, false},
        {"<:1>", kAdvanced, false},
        {"<1:>", kAdvanced, false},
        {"<1>>", kAdvanced, false},
        {"<<1>", kAdvanced, false},
        {"<>", kAdvanced, false},
        {"\"a\":b", kAdvanced, false},
        // The first "<" must not be the last character.
        {"ab<", kAdvanced, false},
        {"<", kAdvanced, false},
        {"<1>x<", kAdvanced, true},  // only the first "<" is looked at by that rule...
        // Outside quotes and brackets ":" and ">" are refused.
        {">", kAdvanced, false},
        {"a:b", kAdvanced, false},
        {"<1>>", kAdvanced, false},
        {"a>b", kAdvanced, false},
        // After "<" only digits, ":", wildcards, "#" and ">" may follow.
        {"<a>", kAdvanced, false},
        {"<\"a\">", kAdvanced, false},
        {"< 1>", kAdvanced, false},
        {"<1<2>", kAdvanced, false},
        // After "#" only ">" or the end.
        {"<#1>", kAdvanced, false},
        {"<#*>", kAdvanced, false},
        {"a#b", kAdvanced, false},
        {"a#b", kStandard, false},
        {"a#", kAdvanced, true},
        {"a#", kStandard, true},
        {"a#>", kAdvanced, true},
        {"##", kAdvanced, false},
        // Inside quotes "<" and ">" are refused, and a second colon after a colon.
        {"\"a<\"", kAdvanced, false},
        {"\"a>\"", kAdvanced, false},
        {"\"a:b:c\"", kAdvanced, false},
        {"\"a:b\"\"c:d\"", kAdvanced, true},
        // The end test: a quote opened and left as it was opened is refused...
        {"abc\"", kAdvanced, false},
        {"\"", kAdvanced, false},
        {"\"abc", kAdvanced, false},
        // ...one left open after a colon inside it is accepted.
        {"\"a:b", kAdvanced, true},
        {"\"a:", kAdvanced, true},
    };
    for (const TPatternCase& c : cases)
        EXPECT_EQ(ValidatePattern(c.text, c.syntax), c.accepted)
            << "'" << c.text << "' with the " << SyntaxName(c.syntax) << " method";
}

}  // namespace
}  // namespace brx
