// Entries follow their files through the moves of a renaming or an undo.
#include <gtest/gtest.h>

#include "filelist/add_file.h"
#include "filelist/entry_moves.h"

namespace brx {
namespace {

// Each entry gets the identity {7, n}, with n counting up from 1 in every call. Entries of one
// list thus never share an identity, but two lists built here give the same identities to whatever
// paths stand at the same positions. A test with two lists has to copy identities across.
TBrxFiles ListOf(const std::vector<std::string>& paths) {
    TBrxFiles files;
    std::uint64_t inode = 1;
    for (const std::string& path : paths) {
        TBrxFile entry;
        EXPECT_TRUE(SplitFullPath(path, entry.Dir, entry.BaseName, entry.Extension)) << path;
        entry.Identity = {7, inode++};
        files.Add(entry);
    }
    return files;
}

std::vector<std::string> PathsOf(const TBrxFiles& files) {
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < files.Count(); ++i) paths.push_back(files.Items(i).FullPath());
    return paths;
}

struct FollowCase {
    const char* what;
    std::vector<PathMove> moves;
    std::vector<std::string> after;  // of the list /d/a.txt /d/b.txt /d/c
};

// The moves of a case stand in the order they were made, so a later move can start where an
// earlier one ended. In the swap, a.txt goes to the name set aside and from there to b.txt, while
// b.txt goes to a.txt in between.
const FollowCase kFollowCases[] = {
    {"none", {}, {"/d/a.txt", "/d/b.txt", "/d/c"}},
    {"one rename", {{"/d/a.txt", "/d/x.txt"}}, {"/d/x.txt", "/d/b.txt", "/d/c"}},
    {"a swap through a name set aside",
     {{"/d/a.txt", "/d/.brixtol-1-0"}, {"/d/b.txt", "/d/a.txt"}, {"/d/.brixtol-1-0", "/d/b.txt"}},
     {"/d/b.txt", "/d/a.txt", "/d/c"}},
    {"a chain into another folder", {{"/d/c", "/e/c.old"}, {"/e/c.old", "/e/f/c"}}, {"/d/a.txt", "/d/b.txt", "/e/f/c"}},
    {"files that are not listed",
     {{"/d/z", "/d/a.txt.bak"}, {"/elsewhere/a.txt", "/d/q"}},
     {"/d/a.txt", "/d/b.txt", "/d/c"}},
    {"moved away and back", {{"/d/a.txt", "/d/t"}, {"/d/t", "/d/a.txt"}}, {"/d/a.txt", "/d/b.txt", "/d/c"}},
};

class FollowMovesTest : public testing::TestWithParam<FollowCase> {};

TEST_P(FollowMovesTest, EachEntryNamesWhereItsFileWasMovedLast) {
    TBrxFiles files = ListOf({"/d/a.txt", "/d/b.txt", "/d/c"});
    const std::vector<std::string> before = PathsOf(files);
    // The count is of entries whose path ends up different, not of moves: "moved away and back"
    // makes two moves and must give 0.
    const std::size_t changed = FollowToNewPlaces(files, PlacesAfter(GetParam().moves));
    EXPECT_EQ(PathsOf(files), GetParam().after);
    std::size_t differ = 0;
    for (std::size_t i = 0; i < before.size(); ++i) differ += before[i] != GetParam().after[i];
    EXPECT_EQ(changed, differ);
}

INSTANTIATE_TEST_SUITE_P(Each, FollowMovesTest, testing::ValuesIn(kFollowCases),
                         [](const testing::TestParamInfo<FollowCase>& param) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so "one
                             // rename" becomes one_rename. Two cases must not become alike here,
                             // as names have to be unique.
                             for (const char ch : std::string(param.param.what)) name += std::isalnum(ch) ? ch : '_';
                             return name;
                         });

// What a run did to a list, told to the other lists: they end where the run's list ends.
TEST(EntryPlaces, TellTheMovesOfARunThatOtherListsFollow) {
    TBrxFiles run = ListOf({"/d/a.txt", "/d/b.txt", "/d/c"});
    TBrxFiles other = ListOf({"/d/c", "/d/a.txt"});
    // ListOf gave these two entries {7, 1} and {7, 2}; they need {7, 3} and {7, 1} to stand for
    // the run's c and a.
    other.Items(0).Identity = run.Items(2).Identity;
    other.Items(1).Identity = run.Items(0).Identity;
    // Has to be taken before the entries change below, because MovesSince compares the run's list
    // with these places.
    const EntryPlaces places(run);
    // The run swaps a and b and moves c; a copy's entry names a new file.
    ASSERT_TRUE(SplitFullPath("/d/b.txt", run.Items(0).Dir, run.Items(0).BaseName, run.Items(0).Extension));
    ASSERT_TRUE(SplitFullPath("/d/a.txt", run.Items(1).Dir, run.Items(1).BaseName, run.Items(1).Extension));
    ASSERT_TRUE(SplitFullPath("/e/c", run.Items(2).Dir, run.Items(2).BaseName, run.Items(2).Extension));
    const NewPlaces moves = places.MovesSince(run);
    EXPECT_EQ(moves, (NewPlaces{{"/d/a.txt", "/d/b.txt"}, {"/d/b.txt", "/d/a.txt"}, {"/d/c", "/e/c"}}));
    // The move of b has no entry in this list, so two of the three moves count.
    EXPECT_EQ(FollowToNewPlaces(other, moves), 2u);
    EXPECT_EQ(PathsOf(other), (std::vector<std::string>{"/e/c", "/d/b.txt"}));
}

}  // namespace
}  // namespace brx
