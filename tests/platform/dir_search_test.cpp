/*
 * Runs ListDirectory on real temporary folders and checks what it hands to its callback: the kind
 * and attributes of each entry, the names a mask lets through, and their order. The callback gets
 * one entry at a time and returns false to end the listing. Order is checked twice, first against
 * a list written by hand, then on large folders whose files were made in several orders. A test
 * hook also makes the reader work without entry types from the system.
 */
#include "platform/dir_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/file_attributes.h"
#include "platform/folder_reader_test_hook.h"
#include "tests/support/temp_dir.h"

namespace brx {
namespace {

using test::TempDir;

// A folder with one of each kind of entry.
class ListDirectoryTest : public ::testing::Test {
protected:
    // Eight entries in all. The mode 0444 is what makes b.JPG read-only, and "dangling" points to
    // a name that is never made, so its target can't be examined.
    void SetUp() override {
        dir_.write("a.txt", "x");
        dir_.write("b.JPG", "x");
        dir_.write(".hidden", "x");
        dir_.write("noext", "x");
        dir_.mkdir("sub");
        ASSERT_EQ(symlink(dir_.file("sub").c_str(), dir_.file("sublink").c_str()), 0);
        ASSERT_EQ(symlink(dir_.file("a.txt").c_str(), dir_.file("alink.txt").c_str()), 0);
        ASSERT_EQ(symlink("nowhere", dir_.file("dangling").c_str()), 0);
        ASSERT_EQ(chmod(dir_.file("b.JPG").c_str(), 0444), 0);
    }
    // Collects a listing by name. A map would hide an entry reported twice, so the result of
    // emplace is checked. The order of the listing is lost here, and the tests further down look
    // at it.
    std::map<std::string, DirEntry> List(const std::string& mask, bool withAttributes) {
        std::map<std::string, DirEntry> seen;
        const OpResult r = ListDirectory(
            dir_.path(), mask,
            [&](const DirEntry& e) {
                EXPECT_TRUE(seen.emplace(e.name, e).second) << e.name;
                return true;
            },
            withAttributes);
        EXPECT_TRUE(r) << r.error;
        return seen;
    }
    TempDir dir_;
};

TEST_F(ListDirectoryTest, KindsAndAttributes) {
    struct Expected {
        bool isDirectory;
        bool isRegular;
        std::uint32_t attributes;
    };
    // Links to files count as regular files and show the target's attributes. A link to a folder
    // carries the directory attribute but has isDirectory false, so code that descends by
    // isDirectory doesn't go through links and can't be caught in a loop of them. A link without a
    // target is neither kind.
    const std::map<std::string, Expected> expected = {
        {"a.txt", {false, true, FILE_ATTRIBUTE_ARCHIVE}},
        {"b.JPG", {false, true, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY}},
        {".hidden", {false, true, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN}},
        {"noext", {false, true, FILE_ATTRIBUTE_ARCHIVE}},
        {"sub", {true, false, FILE_ATTRIBUTE_DIRECTORY}},
        {"sublink", {false, false, FILE_ATTRIBUTE_DIRECTORY}},  // never followed as a folder
        {"alink.txt", {false, true, FILE_ATTRIBUTE_ARCHIVE}},
        {"dangling", {false, false, 0}},
    };
    for (const bool withoutTypes : {false, true})
    for (const bool withAttributes : {true, false}) {
        SCOPED_TRACE(withAttributes ? "with attributes" : "without attributes");
        SCOPED_TRACE(withoutTypes ? "listed without types" : "listed with types");
        // The switch outlives this listing, so it is turned off again right after it and before
        // the first ASSERT, which could leave the test early and let it affect later tests.
        test_hooks::SetListingWithoutTypes(withoutTypes);
        const auto seen = List("*.*", withAttributes);
        test_hooks::SetListingWithoutTypes(false);
        // The mask "*.*" must also let through names without a dot, such as "noext", or the count
        // would fall short of eight.
        ASSERT_EQ(seen.size(), expected.size());
        for (const auto& [name, want] : expected) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(seen.count(name));
            const DirEntry& e = seen.at(name);
            EXPECT_EQ(e.isDirectory, want.isDirectory);
            EXPECT_EQ(e.isRegular, want.isRegular);
            // Without attributes, real folders still carry the directory bit, but everything else
            // shows 0, even "sublink", which has that bit in the full listing.
            EXPECT_EQ(e.attributes, withAttributes ? want.attributes : (want.isDirectory ? FILE_ATTRIBUTE_DIRECTORY : 0));
        }
    }
}

TEST_F(ListDirectoryTest, OnlyMatchingNames) {
    struct Case {
        const char* mask;
        std::set<std::string> names;
    };
    // Masks ignore letter case, so "*.jpg" finds b.JPG. "*." means names without a dot, and "?.*"
    // wants exactly one character before the dot, which leaves out .hidden.
    const Case cases[] = {
        {"*.txt", {"a.txt", "alink.txt"}},
        {"*.jpg", {"b.JPG"}},
        {"*.", {"noext", "sub", "sublink", "dangling"}},
        {"?.*", {"a.txt", "b.JPG"}},
    };
    for (const Case& c : cases) {
        std::set<std::string> names;
        for (const auto& [name, e] : List(c.mask, false)) names.insert(name);
        EXPECT_EQ(names, c.names) << c.mask;
    }
}

// The second visit returns false (2 < 2), so there must be no third. Stopping early still counts
// as success.
TEST_F(ListDirectoryTest, StopsWhenAsked) {
    int visits = 0;
    EXPECT_TRUE(ListDirectory(dir_.path(), "*", [&](const DirEntry&) { return ++visits < 2; }));
    EXPECT_EQ(visits, 2);
}

TEST(ListDirectory, ListsNamesByTheirUpperCaseThenByThemselves) {
    // Upper-cased, "_" (0x5F) sorts after the letters and bytes above 0x7F after both; names
    // that differ only in case sort by their own bytes, capitals first.
    // Beyond the first 16 bytes too.
    const std::vector<std::string> sorted = {"a.txt",
                                             "A_",
                                             "a_b",
                                             "A_LONG_COMMON_PREFIX_1",
                                             "a_long_common_prefix_1",
                                             "a_long_common_prefix_2",
                                             "b",
                                             "C",
                                             "IMG_0002",
                                             "IMG_0013",
                                             "img_0100",
                                             "Zeta",
                                             "zeta",
                                             "_z",
                                             "\xc3\xa9"};
    TempDir dir;
    // 7 and 15, the number of names, share no factor, so i * 7 % 15 reaches each index once: 0, 7,
    // 14, 6, 13 and so on. Another number of names must not be a multiple of 7, or some files
    // would never be made.
    for (std::size_t i = 0; i < sorted.size(); ++i) dir.write(sorted[(i * 7) % sorted.size()]);  // scrambled
    std::vector<std::string> listed;
    ASSERT_TRUE(ListDirectory(dir.path(), "*", [&](const DirEntry& e) {
        listed.push_back(e.name);
        return true;
    }));
    EXPECT_EQ(listed, sorted);
}

// A folder of many batches and names up to the longest allowed, made in name order, in the
// reverse one, with a few names out of place and scrambled: as file systems list in the order
// names were made or in an order of their own, each comes out whole and in order. Also names
// that share long beginnings, in different letter case, and one that is only that beginning.
TEST(ListDirectory, BigFoldersListWholeAndInOrder) {
    // The bare beginning goes into the shared names as an entry of its own and has to sort before
    // all the longer names.
    std::vector<std::string> numbered, shared{"screenshot from 2024-"};
    for (int i = 0; i < 1500; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%s%05d", i % 2 ? "img_" : "IMG_", i);
        // Every third name is filled with 'x' to 255 bytes, the usual limit for one name on Linux:
        // 9 characters of prefix and number plus 246 of filling.
        numbered.push_back(number + std::string(i % 3 ? 0 : 255 - std::strlen(number), 'x'));
    }
    // No two names may be equal, or the folder would hold fewer files than expected. Names with
    // the same letter case and the same last number are 194 apart in i, and 194 % 7 is 5, so their
    // day differs.
    for (int i = 0; i < 300; ++i)
        shared.push_back(std::string(i % 2 ? "Screenshot from" : "SCREENSHOT FROM") + " 2024-01-" + std::to_string(i % 7) +
                         " at 12.00." + std::to_string(i / 2 % 97) + (i % 5 ? ".png" : ".PNG"));
    const struct {
        std::vector<std::string> names;
        const char* mask;
    } folders[] = {{numbered, "IMG_*"}, {shared, "screenshot*"}};
    const char* tmpdir = std::getenv("TMPDIR");
    // An empty TMPDIR is treated like an unset one.
    std::vector<std::string> bases{tmpdir && *tmpdir ? tmpdir : "/tmp"};
    if (access("/dev/shm", W_OK) == 0) bases.push_back("/dev/shm");  // tmpfs lists the newest first
    for (const auto& folder : folders) {
        std::vector<std::string> sorted = folder.names;
        // The expected order comes from ListsBefore, so this test shows that large listings keep
        // to that order. The rules of the order are checked by the short list above.
        std::sort(sorted.begin(), sorted.end(), ListsBefore);
        std::vector<std::string> outOfPlace = sorted;
        // Puts two names in each other's place, then moves the first name to the end, so the
        // folder is nearly sorted but has strays at the start, in the middle and at the end.
        std::swap(outOfPlace[3], outOfPlace[sorted.size() / 2]);
        std::rotate(outOfPlace.begin(), outOfPlace.begin() + 1, outOfPlace.end());
        std::vector<std::string> scrambled = sorted;
        // The fixed seed keeps the order the same from run to run with the same library, so a
        // failure can be repeated.
        std::shuffle(scrambled.begin(), scrambled.end(), std::mt19937(1));
        const std::vector<std::string> madeOrders[] = {sorted, {sorted.rbegin(), sorted.rend()}, outOfPlace,
                                                       {outOfPlace.rbegin(), outOfPlace.rend()}, scrambled};
        for (const std::string& base : bases)
            for (std::size_t order = 0; order < std::size(madeOrders); ++order) {
                SCOPED_TRACE(base + ", " + folder.mask + ", made in order " + std::to_string(order));
                // Each order gets a new folder, because the order in which files are made can
                // decide how the file system lists them.
                TempDir dir(base);
                for (const std::string& name : madeOrders[order]) dir.write(name);
                std::vector<std::string> listed;
                ASSERT_TRUE(ListDirectory(dir.path(), folder.mask, [&](const DirEntry& e) {
                    listed.push_back(e.name);
                    return true;
                }, false));
                EXPECT_EQ(listed, sorted);
            }
    }
}

// Failure comes back as a false result with a text, not as an empty listing that looks like
// success.
TEST(ListDirectory, MissingFolderFails) {
    TempDir dir;
    const OpResult r = ListDirectory(dir.file("missing"), "*.*", [](const DirEntry&) { return true; });
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error.empty());
}

}  // namespace
}  // namespace brx
