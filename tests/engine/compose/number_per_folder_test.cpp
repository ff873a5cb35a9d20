#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/preview/composed_names.h"
#include "engine/compose/enumeration.h"

namespace brx {
namespace {

// The new base names of entries in the folders given, in list order.
std::vector<std::string> Names(const std::vector<std::string>& dirs, bool perFolder, std::int32_t start,
                               std::uint16_t step) {
    TBrxFiles files;
    for (const std::string& dir : dirs) files.Add(false, dir, "x", "jpg", 0, 0, 0, 0, 0);
    OptionsSet options;
    options.Options = DefaultOptionsRecord();
    options.Set(rfEnumerate, true);
    options.Set(rfChangeName, true);
    options.Set(rfNumberPerFolder, perFolder);
    options.Name = "n";
    options.Options.Start = start;
    options.Options.Step = step;
    options.Options.Digits = 2;
    const std::optional<SharedText> target;
    ComposedNames names(files, options, target);
    std::vector<std::string> out;
    // Stretches as the preview takes them, across their edges.
    for (std::size_t begin = 0, end = 0; begin < files.Count(); begin = end) {
        end = names.Compose(begin, std::min(files.Count(), begin + ComposedNames::kStretch));
        for (std::size_t i = begin; i < end; ++i) out.push_back(names.Of(i).baseName);
    }
    return out;
}

TEST(NumberPerFolder, StartsAgainInEachFolderInListOrder) {
    struct Case {
        std::vector<std::string> dirs;
        bool perFolder;
        std::int32_t start;
        std::uint16_t step;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // three folders one after the other, as a search of a tree lists them
        {{"/t", "/t", "/t/a", "/t/a", "/t/a", "/t/b"}, true, 1, 1, {"n01", "n02", "n01", "n02", "n03", "n01"}},
        {{"/t", "/t", "/t/a", "/t/a", "/t/a", "/t/b"}, false, 1, 1, {"n01", "n02", "n03", "n04", "n05", "n06"}},
        // mixed by a sort: each folder still counts its own entries in list order
        {{"/a", "/b", "/a", "/c", "/b", "/a"}, true, 0, 5, {"n00", "n00", "n05", "n00", "n05", "n10"}},
        // folders that differ only in letter case are two folders
        {{"/A", "/a", "/A"}, true, 7, 1, {"n07", "n07", "n08"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Names(c.dirs, c.perFolder, c.start, c.step), c.expected);
}

TEST(NumberPerFolder, CountsAcrossTheStretchesOfALongList) {
    std::vector<std::string> dirs;
    for (int i = 0; i < 300; ++i) dirs.push_back(i % 3 == 0 ? "/one" : "/two");
    const std::vector<std::string> names = Names(dirs, true, 1, 1);
    ASSERT_EQ(names.size(), 300u);
    EXPECT_EQ(names[297], "n100");  // the 100th of /one
    EXPECT_EQ(names[299], "n200");  // the 200th of /two
}

TEST(NumberPerFolder, NumbersWrapLikeTheCounterTheyAre) {
    TOptionsRecord options = DefaultOptionsRecord();
    options.Start = 9999999;
    options.Step = 1000;
    EXPECT_EQ(EnumerationNumber(options, 0), 9999999);
    EXPECT_EQ(EnumerationNumber(options, 3), 10002999);
    EXPECT_EQ(EnumerationNumber(options, 4294967), static_cast<std::int32_t>(9999999u + 4294967u * 1000u));
}

}  // namespace
}  // namespace brx
