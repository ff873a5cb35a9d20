// The options check of patterns with tag tokens: known tags stand where text may stand, in
// both methods; an unknown one is refused by name.
#include <gtest/gtest.h>

#include "options/pattern_check.h"

namespace brx::test {
namespace {

// The two values are Advanced, then Wildcards, so kWildcards is the standard method with wildcards
// allowed.
constexpr PatternSyntax kStandard{false, false}, kWildcards{false, true}, kAdvanced{true, false};

TEST(TagPatternCheck, KnownTagsAreAcceptedWhereTextIs) {
    const std::vector<std::pair<std::string, PatternSyntax>> accepted = {
        {"<Make>", kStandard},           {"<model>_<ISO:5>", kStandard},     {"IMG <Track:2> - <Title>", kStandard},
        {"|_<Model>", kStandard},        {"*<Year>?", kWildcards},           {"<1:2><Make>", kAdvanced},
        {"\"a:b\"*<Year>", kAdvanced},   {"<#>-<Artist>", kAdvanced},         {"\"<Make>:x\"*", kAdvanced},
        {"<Folder><Duration:3>", kAdvanced},
    };
    for (const auto& [pattern, syntax] : accepted) {
        EXPECT_TRUE(ValidatePattern(pattern, syntax)) << pattern;
        // Checked besides ValidatePattern so that the two functions cannot drift apart: an
        // accepted pattern must give an empty message.
        EXPECT_EQ(PatternRefusal(pattern, syntax, kIllegalNameField), "") << pattern;
    }
}

TEST(TagPatternCheck, RefusalsNameAnUnknownTagAndKeepTheOldRules) {
    struct Case {
        std::string pattern;
        PatternSyntax syntax;
        std::string unknown;  // the token the message names, or none
    };
    // Rows with an empty third field are refused for their shape, without a tag being named:
    // "<Make" is never closed, "<Make:x>" has a letter for its number, and "<Track:1234>" has four
    // digits.
    const std::vector<Case> refused = {
        {"<Camera>", kStandard, "<Camera>"},   {"x<Make><Lense:2>", kAdvanced, "<Lense:2>"},
        {"<Make", kStandard, ""},              {"<Make", kAdvanced, ""},
        {"<Make:>", kAdvanced, ""},            {"<Make:x>", kAdvanced, ""},
        {"<Track:1234>", kAdvanced, ""},       {"<Make> <1>", kStandard, ""},
        {"<Make>*", kStandard, ""},            {"<1:<Make>>", kAdvanced, ""},
        {"<Make>/x", kAdvanced, ""},           {"<a>", kAdvanced, "<a>"},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(ValidatePattern(c.pattern, c.syntax)) << c.pattern;
        const std::string message = PatternRefusal(c.pattern, c.syntax, kIllegalExtField);
        // Searching backwards from position 0 can match at the start alone, so this tests that the
        // message begins with the text of the field.
        EXPECT_EQ(message.rfind(kIllegalExtField, 0), 0u) << c.pattern;
        if (c.unknown.empty()) {
            // A refusal for shape adds nothing to the field's text, hence the comparison of the
            // whole message.
            EXPECT_EQ(message, kIllegalExtField) << c.pattern;
        } else {
            EXPECT_NE(message.find(c.unknown + " is no tag"), std::string::npos) << message;
            // The message also lists known tags, and this looks for the start of that list.
            EXPECT_NE(message.find("Make, Model"), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace brx::test
