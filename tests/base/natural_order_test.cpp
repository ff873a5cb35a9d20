#include "base/natural_order.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace brx {
namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(NaturalOrder, PairsOfNames) {
    struct Case {
        std::string a;
        std::string b;
        int bytes;   // case-sensitive, beside the numbers
        int folded;  // ASCII letters upper-cased beside the numbers
    };
    const std::string long1 = "x" + std::string(25, '9');        // a run of 25 digits
    const std::string long2 = "x1" + std::string(25, '0');        // one digit more: greater
    const std::string long3 = "x" + std::string(24, '9') + "8";   // same length, smaller
    const Case cases[] = {
        // numbers by value
        {"IMG_2", "IMG_10", -1, -1},
        {"IMG_10", "IMG_9", 1, 1},
        {"a1b2", "a1b10", -1, -1},
        {"2", "10", -1, -1},
        {"file", "file1", -1, -1},  // a name that ends first
        // leading zeros break a tie only: fewer first, then the rest decides
        {"IMG_0002", "IMG_10", -1, -1},
        {"IMG_2", "IMG_02", -1, -1},
        {"IMG_02", "IMG_002", -1, -1},
        {"a01b", "a1a", 1, 1},     // the letter after the number decides before the zeros
        {"a01x9", "a1x10", -1, -1},
        {"0", "00", -1, -1},
        {"x0", "x", 1, 1},
        // digit runs longer than any machine number
        {long1, long2, -1, -1},
        {long3, long1, -1, -1},
        {"0000" + long1, long1, -1, -1},  // prefix "0000x...": '0' < 'x'
        // mixed case: bytes (B before a) or folded (a before B)
        {"B2", "a10", -1, 1},
        {"a2", "A10", 1, -1},
        {"a2", "A2", 1, 1},   // equal folded: the bytes decide (A before a)
        {"Img_1", "IMG_1", 1, 1},
        // names without digits compare as their bytes do
        {"Zebra", "apple", -1, 1},
        {"abc", "abd", -1, -1},
        {"ab", "abc", -1, -1},
        {"same", "same", 0, 0},
        {"", "a", -1, -1},
        // digits against other bytes: as the bytes ('0'..'9' below letters, above '-')
        {"a1", "ab", -1, -1},
        {"a-", "a1", -1, -1},
        {"a\xc3\xa9", "a9", 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(CompareNaturally(c.a, c.b, false)), c.bytes) << c.a << " / " << c.b;
        EXPECT_EQ(Sign(CompareNaturally(c.b, c.a, false)), -c.bytes) << c.b << " / " << c.a;
        EXPECT_EQ(Sign(CompareNaturally(c.a, c.b, true)), c.folded) << c.a << " / " << c.b << " folded";
        EXPECT_EQ(Sign(CompareNaturally(c.b, c.a, true)), -c.folded) << c.b << " / " << c.a << " folded";
    }
}

TEST(NaturalOrder, SortsAListAsPeopleCount) {
    std::vector<std::string> names = {"IMG_10.jpg", "img_3.jpg", "IMG_2.jpg", "IMG_002.jpg", "IMG_1.jpg",
                                      "IMG_02.jpg", "notes", "IMG_100.jpg", "IMG_20.jpg"};
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return NaturallyBefore(a, b, true); });
    const std::vector<std::string> expected = {"IMG_1.jpg",  "IMG_2.jpg",  "IMG_02.jpg",  "IMG_002.jpg", "img_3.jpg",
                                               "IMG_10.jpg", "IMG_20.jpg", "IMG_100.jpg", "notes"};
    EXPECT_EQ(names, expected);
}

// Different names are never equal: a sort has one answer, whatever order it starts from.
TEST(NaturalOrder, OnlyTheSameBytesAreEqual) {
    const std::vector<std::string> names = {"a1", "a01", "A1", "A01", "a001", "a1b", "a01b", "a", "A", "a0", "a00"};
    for (const std::string& a : names)
        for (const std::string& b : names) {
            for (bool fold : {false, true}) {
                EXPECT_EQ(CompareNaturally(a, b, fold) == 0, a == b) << a << " / " << b;
                // Antisymmetric.
                EXPECT_EQ(Sign(CompareNaturally(a, b, fold)), -Sign(CompareNaturally(b, a, fold))) << a << " / " << b;
            }
        }
}

}  // namespace
}  // namespace brx
