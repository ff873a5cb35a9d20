// A folder listed with the numbers in its names by their value: the listing's quick sort by
// the names' first bytes must give the order of the full comparison, whatever the names share
// and however long their numbers are.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dir_search.h"
#include "tests/support/temp_dir.h"

namespace brx {
namespace {

std::vector<std::string> Listed(const std::string& dir, const std::string& mask, NameOrder order) {
    std::vector<std::string> names;
    EXPECT_TRUE(ListDirectory(dir, mask, [&](const DirEntry& e) {
        names.push_back(e.name);
        return true;
    }, false, order));
    return names;
}

TEST(NaturalListing, FoldersListInTheOrderOfTheFullComparison) {
    const std::string longRun(30, '9');
    const std::vector<std::vector<std::string>> folders = {
        // beginnings shared up into a number: IMG_19 and IMG_100 share "IMG_1"
        {"IMG_19", "IMG_100", "IMG_1", "IMG_10", "IMG_199"},
        {"IMG_19", "IMG_100", "IMG_1", "IMG_10", "IMG_199", "IMG_2"},
        // leading zeros, numbers of every length, letter case, names without digits
        {"a001", "a01", "a1", "A1", "a0", "a00", "a", "A", "b", "a2b", "a10b", "a1b", "a1B"},
        {"x" + longRun, "x1" + longRun, "x" + longRun + "8", "x" + std::string(25, '0') + "7", "x7", "x08"},
        // numbers past the first 16 bytes, and names alike up to there
        {"screenshot from 2024-01-02 at 9.5.png", "screenshot from 2024-01-02 at 10.5.png",
         "Screenshot from 2024-01-02 at 9.10.png", "screenshot from 2024-1-2 at 9.png", "screenshot"},
        // digits beside other bytes, and bytes that are no UTF-8
        {"v1.2.10", "v1.2.9", "v1.10", "v1-2", "v1_2", "v\xe9", "v9\xff", "v10"},
    };
    for (const std::vector<std::string>& names : folders) {
        std::vector<std::string> expected = names;
        std::sort(expected.begin(), expected.end(), ListsNaturallyBefore);
        std::vector<std::string> bytes = names;
        std::sort(bytes.begin(), bytes.end(), ListsBefore);
        test::TempDir dir;
        std::vector<std::string> made = names;
        std::shuffle(made.begin(), made.end(), std::mt19937(7));
        for (const std::string& name : made) dir.write(name);
        EXPECT_EQ(Listed(dir.path(), "*", NameOrder::Natural), expected);
        EXPECT_EQ(Listed(dir.path(), "*", NameOrder::Bytes), bytes);  // unchanged without the choice
    }
}

TEST(NaturalListing, ABigNumberedFolderListsByValue) {
    test::TempDir dir;
    std::vector<std::string> expected;
    for (int i = 1; i <= 3000; ++i) expected.push_back("IMG_" + std::to_string(i) + (i % 2 ? ".jpg" : ".JPG"));
    std::vector<std::string> made = expected;
    std::shuffle(made.begin(), made.end(), std::mt19937(3));
    for (const std::string& name : made) dir.write(name);
    EXPECT_EQ(Listed(dir.path(), "IMG_*", NameOrder::Natural), expected);
}

}  // namespace
}  // namespace brx
