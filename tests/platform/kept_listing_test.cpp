#include "platform/kept_listing.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "platform/dir_search.h"
#include "platform/kept_listing_test_hook.h"
#include "platform/open_folder.h"
#include "tests/support/temp_dir.h"

namespace brx {
namespace {

using test::TempDir;

std::string NameOf(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "IMG_%05d.jpg", i);
    return name;
}

// The folder's names as a search reads them (any mask: the whole folder is read).
void Search(const std::string& dir) {
    ASSERT_TRUE(ListDirectory(dir, "*.png", [](const DirEntry&) { return true; }, false));
}

// A search's reading of a big folder serves the preview's table that follows, while nothing
// changed in the folder; whatever the table holds, it holds what a reading of its own would.
TEST(KeptListing, ServesTheNextLoadOfAnUnchangedBigFolderOnly) {
    struct Case {
        const char* what;
        int files;
        std::int64_t leastAge;  // the folders are made during the test: 0 takes them as old
        std::function<void(const TempDir&)> afterSearch;
        const char* otherFolder;  // Load this folder of the tree instead
        bool twice;               // Load twice: the second reads anew
        bool served;
    };
    const auto none = [](const TempDir&) {};
    const Case cases[] = {
        {"unchanged", 5000, 0, none, nullptr, false, true},
        {"used once", 5000, 0, none, nullptr, true, true},
        {"a name added", 5000, 0, [](const TempDir& t) { t.write("new.jpg"); }, nullptr, false, false},
        {"a name removed", 5000, 0, [](const TempDir& t) { ASSERT_EQ(unlink(t.file(NameOf(7)).c_str()), 0); },
         nullptr, false, false},
        {"a name renamed", 5000, 0,
         [](const TempDir& t) { ASSERT_EQ(rename(t.file(NameOf(8)).c_str(), t.file("x.jpg").c_str()), 0); },
         nullptr, false, false},
        {"changed just before the search", 5000, 3600, none, nullptr, false, false},
        {"a small folder", 100, 0, none, nullptr, false, false},
        {"another folder", 5000, 0, none, "sub", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        for (int i = 0; i < c.files; ++i) tmp.write(NameOf(i));
        tmp.mkdir("sub");
        tmp.write("sub/" + NameOf(1));
        test_hooks::SetKeptListingLeastAge(c.leastAge);
        Search(tmp.path());
        test_hooks::SetKeptListingLeastAge(2);
        // A change made within the file system's time granularity of the reading still moves
        // the folder's change time on this kernel; wait out a coarse clock's tick anyway.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        c.afterSearch(tmp);
        const std::string folder = c.otherFolder ? tmp.file(c.otherFolder) : tmp.path();

        const std::size_t before = test_hooks::KeptListingsTaken();
        FolderNames names;
        if (!names.Load(folder)) GTEST_SKIP() << "a file system that may ignore letter case";
        if (c.twice) {
            EXPECT_EQ(test_hooks::KeptListingsTaken(), before + 1);
            ASSERT_TRUE(names.Load(folder));
            EXPECT_EQ(test_hooks::KeptListingsTaken(), before + 1);
        } else {
            EXPECT_EQ(test_hooks::KeptListingsTaken(), before + (c.served ? 1 : 0));
        }
        FolderNames fresh;  // nothing is kept any more: read anew
        ASSERT_TRUE(fresh.Load(folder));
        EXPECT_EQ(test_hooks::KeptListingsTaken(), before + (c.served ? 1 : 0));
        EXPECT_EQ(names.Count(), fresh.Count());
        for (int i = -2; i < c.files + 2; ++i) {
            const std::string name = NameOf(i);
            ASSERT_EQ(names.Find(name), fresh.Find(name)) << name;
        }
        for (const char* name : {"new.jpg", "x.jpg", "sub", ".", ".."}) EXPECT_EQ(names.Find(name), fresh.Find(name)) << name;
    }
}

}  // namespace
}  // namespace brx
