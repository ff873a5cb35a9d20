/*
 * Checks that changing and comparing case touches the ASCII letters alone and leaves UTF-8 bytes
 * as they are.
 */
#include "base/ascii_case.h"

#include <string>

#include <gtest/gtest.h>

namespace brx {
namespace {

TEST(AsciiCase, OnlyTheAsciiLettersChange) {
    // "@", "[", "`" and "{" are the direct neighbours of A, Z, a and z, so a range check off by
    // one shows.
    std::string text = "Ab-Z@[`{\xc3\x84\xc3\xa4 9";
    LowerAsciiLetters(text);
    EXPECT_EQ(text, "ab-z@[`{\xc3\x84\xc3\xa4 9");
    UpperAsciiLetters(text);
    EXPECT_EQ(text, "AB-Z@[`{\xc3\x84\xc3\xa4 9");
}

TEST(AsciiCase, Comparisons) {
    EXPECT_TRUE(EqualIgnoringAsciiCase("ReadMe.TXT", "readme.txt"));
    EXPECT_FALSE(EqualIgnoringAsciiCase("readme", "readme."));
    EXPECT_FALSE(EqualIgnoringAsciiCase("\xc3\x84", "\xc3\xa4"));
    EXPECT_FALSE(EqualIgnoringAsciiCase("@", "`"));  // differ by the case bit, not letters
    EXPECT_TRUE(StartsWithIgnoringAsciiCase("/sr:/tmp", "/SR:"));
    // The text is shorter than the prefix, so the comparison must not run past its end.
    EXPECT_FALSE(StartsWithIgnoringAsciiCase("/s", "/SR:"));
    EXPECT_TRUE(StartsWithIgnoringAsciiCase("x", ""));
}

}  // namespace
}  // namespace brx
