#include "engine/edit/name_replace.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

namespace brx {
namespace {

struct Flags {
    bool regex = true, matchCase = true, every = false;
};

NameReplacer::Result Replace(const std::string& find, const std::string& with, const std::string& name, Flags f) {
    ReplaceError error;
    const auto replacer = NameReplacer::Compile({find, with, f.regex, f.matchCase, f.every}, error);
    if (!replacer) {
        ADD_FAILURE() << find << ": " << error.Text();
        return {};
    }
    return replacer->Apply(name);
}

TEST(NameReplace, Replacements) {
    constexpr Flags kFirst{true, true, false}, kEvery{true, true, true}, kAnyCase{true, false, false},
        kAnyCaseEvery{true, false, true}, kPlain{false, true, false}, kPlainEvery{false, true, true},
        kPlainAnyCase{false, false, true};
    struct Case {
        const char* find;
        const char* with;
        const char* name;
        Flags flags;
        const char* expected;
        bool matched;
    };
    const Case cases[] = {
        // groups, in the three ways of writing them
        {"(\\w+)_(\\d+)", "$2-$1", "holiday_017", kFirst, "017-holiday", true},
        {"(\\w+)_(\\d+)", "${2}-${1}", "holiday_017", kFirst, "017-holiday", true},
        {"(\\w+)_(\\d+)", "\\2-\\1", "holiday_017", kFirst, "017-holiday", true},
        {"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", "$10$1", "abcdefghij", kFirst, "ja", true},
        {"x(y)?z", "[$1]", "xz", kFirst, "[]", true},        // a group that took no part is empty
        {"IMG", "$0$0", "IMG_1", kFirst, "IMGIMG_1", true},  // $0: the whole match
        {"a", "$$\\\\", "a", kFirst, "$\\", true},          // $$ and \\ stand for themselves
        {"a", "\\n", "a", kFirst, "\\n", true},              // any other backslash is itself
        // named groups
        {"(?<year>\\d{4})-(?<month>\\d\\d)", "${month}.${year}", "2024-07 trip", kFirst, "07.2024 trip", true},
        {"(?P<word>[a-z]+)", "<${word}>", "abc 12", kFirst, "<abc> 12", true},
        // letter case, also of letters beyond A-Z
        {"img", "pic", "IMG_1", kFirst, "IMG_1", false},
        {"img", "pic", "IMG_1", kAnyCase, "pic_1", true},
        {"straße", "street", "STRASSE", kAnyCase, "STRASSE", false},  // folding is per letter
        {"é", "e", "CAFÉ", kAnyCase, "CAFe", true},
        {"Ж", "zh", "жук", kAnyCase, "zhук", true},
        // first match or every match
        {"o", "0", "foo boo", kFirst, "f0o boo", true},
        {"o", "0", "foo boo", kEvery, "f00 b00", true},
        {"O", "0", "foo bOo", kAnyCaseEvery, "f00 b00", true},
        {"a*", "-", "baac", kEvery, "-b--c-", true},  // empty matches, one per place
        {"^", "new_", "name", kEvery, "new_name", true},
        {"$", ".bak", "name", kEvery, "name.bak", true},
        {"(?=é)", "|", "éé", kEvery, "|é|é", true},  // an empty match before a character of two bytes
        // no match leaves the name as it is
        {"\\d+", "#", "no digits", kEvery, "no digits", false},
        {"zzz", "", "abc", kFirst, "abc", false},
        // a plain text: no pattern, no groups
        {"a.b", "$1", "a.b axb", kPlainEvery, "$1 axb", true},
        {"(x)", "\\1", "(x)(x)", kPlain, "\\1(x)", true},
        {"AB", "z", "ab Ab AB", kPlainAnyCase, "z z z", true},
        // the result may be empty: the run refuses such a line, not the replacement
        {".*", "", "name", kFirst, "", true},
        // names that are not UTF-8: their bytes stay, matching goes on around them
        {"\\d+", "#", "caf\xe9_01", kEvery, "caf\xe9_#", true},
        {".", "_", "\xff\xfe" "ab", kEvery, "\xff\xfe__", true},
        {"a", "b", "\xc3(a", kEvery, "\xc3(b", true},
    };
    for (const Case& c : cases) {
        const NameReplacer::Result r = Replace(c.find, c.with, c.name, c.flags);
        EXPECT_EQ(r.Text, c.expected) << c.find << " -> " << c.with << " on " << c.name;
        EXPECT_EQ(r.Matched, c.matched) << c.find << " on " << c.name;
        EXPECT_TRUE(r.Error.empty()) << r.Error;
    }
}

TEST(NameReplace, RequestsThatCannotBeUsedSayWhy) {
    struct Case {
        const char* find;
        const char* with;
        bool regex;
        const char* message;  // a part of the message
        std::size_t offset;   // in the pattern; npos: about something else
    };
    const Case cases[] = {
        {"(abc", "", true, "missing closing parenthesis", 4},
        {"a[b", "", true, "missing terminating ]", 3},
        {"a**", "", true, "quantifier does not follow", 2},
        {"(?<n>a)", "${m}", true, "'m', which the pattern lacks", std::string::npos},
        {"(a)", "$2", true, "group 2, which the pattern lacks", std::string::npos},
        {"(a)", "\\3", true, "group 3, which the pattern lacks", std::string::npos},
        {"a", "${1", true, "without its '}'", std::string::npos},
        {"a", "$x", true, "'$' without a group number", std::string::npos},
        {"", "x", true, "nothing to find", std::string::npos},
        {"", "x", false, "nothing to find", std::string::npos},
        {"a\\C", "", true, "\\C is disabled", 3},
    };
    for (const Case& c : cases) {
        ReplaceError error;
        EXPECT_EQ(NameReplacer::Compile({c.find, c.with, c.regex, true, false}, error), nullptr) << c.find;
        EXPECT_NE(error.Message.find(c.message), std::string::npos) << c.find << ": " << error.Message;
        EXPECT_EQ(error.Offset, c.offset) << c.find << ": " << error.Message;
        if (c.offset != std::string::npos) {
            EXPECT_NE(error.Text().find("offset " + std::to_string(c.offset)), std::string::npos) << error.Text();
        }
    }
    // A plain text never fails to compile, whatever it holds.
    ReplaceError error;
    EXPECT_NE(NameReplacer::Compile({"(abc[", "$9", false, true, false}, error), nullptr);
}

TEST(NameReplace, APatternThatWouldBacktrackForEverStopsWithAMessage) {
    ReplaceError error;
    const auto replacer = NameReplacer::Compile({"(x+x+)+\\d", "z", true, true, true}, error);
    ASSERT_NE(replacer, nullptr) << error.Text();
    const std::string name(40, 'x');
    const auto began = std::chrono::steady_clock::now();
    const NameReplacer::Result r = replacer->Apply(name);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
    EXPECT_NE(r.Error.find("limit"), std::string::npos) << r.Error;
    EXPECT_EQ(r.Text, name);  // the name stays as it was
    EXPECT_FALSE(r.Matched);
    // The same replacer still serves names it can match.
    EXPECT_EQ(replacer->Apply("xx1").Text, "z");
}

}  // namespace
}  // namespace brx
