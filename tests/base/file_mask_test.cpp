/*
 * Holds MatchesMask to a table of name and mask pairs with the expected answer for each, then to a
 * time limit on a long name and a mask with many stars. The table settles what * and ? stand for,
 * how masks with dots treat names without one, and which letters fold.
 */
#include "base/file_mask.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

namespace brx {
namespace {

TEST(MatchesMask, Table) {
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    };
    // A mask ending in .* needs no dot in the name, so pic*.* takes picture. *. takes README and
    // name. but not .profile, which has text after its dot. A ? stands for exactly one byte.
    const Case cases[] = {
        {"a.jpg", "*.JPG", true},      {"A.JPG", "*.jpg", true},       {"a.jpeg", "*.jpg", false},
        {"a.jpg.txt", "*.jpg", false}, {"a.tar.gz", "*.gz", true},     {"readme", "*.*", true},
        {"a.txt", "*.*", true},        {".profile", "*.*", true},      {"README", "*.", true},
        {"a.txt", "*.", false},        {".profile", "*.", false},      {"name.", "*.", true},
        {"pic1.jpg", "pic*.*", true},  {"picture", "pic*.*", true},    {"apic.jpg", "pic*.*", false},
        {"PIC.x", "pic*.*", true},     {"abc", "?bc", true},           {"bc", "?bc", false},
        {"abcd", "?bc", false},        {"a.c", "a?c", true},           {"a.b", "*.?", true},
        {"a.bc", "*.?", false},        {"aXbYc", "a*b*c", true},       {"abcbc", "a*bc", true},
        {"ab", "a*b*c", false},        {"abc", "*", true},             {"abc", "", false},
        {"abc", "abc", true},          {"abc", "ab", false},           {"x", "**x**", true},
        {"\xc3\x84" "b", "\xc3\xa4" "B", false},  // only ASCII letters fold
        {"[a]", "[a]", true},          {"a", "[a]", false},            {"file1.txt", "file?.*", true},
        // Plain bytes after the last star match the name's end only, and never overlap what
        // came before the star.
        {"IMG_1.JPG", "img_*.jpg", true}, {"jpg", "*.jpg", false},      {"a", "a*a", false},
        {"aa", "a*a", true},           {"a.jpg.jpg", "*.jpg", true},   {"x.jpgx", "*.jpg", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << '"' << c.name << "\" vs \"" << c.mask << '"';
}

TEST(MatchesMask, ManyStarsStayFast) {
    const std::string name = std::string(20000, 'a') + "b";
    const auto start = std::chrono::steady_clock::now();
    // The name ends in b, so no way of sharing out the long run of a's satisfies the final c. A
    // matcher that tried every split at every star would run far past the limit.
    EXPECT_FALSE(MatchesMask(name, "*a*a*a*a*a*a*a*a*a*a*a*a*c"));
    EXPECT_TRUE(MatchesMask(name, "*a*a*a*a*a*a*a*a*a*a*a*a*b"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace
}  // namespace brx
