#include "filelist/brx_files.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/scripted_ui.h"

namespace brx {
namespace {

TBrxFiles Named(std::initializer_list<const char*> baseNames) {
    TBrxFiles files;
    for (const char* name : baseNames) files.Add(false, "/d", name, "", 0, 0, 0, 0, 0);
    return files;
}

std::vector<std::string> BaseNames(const TBrxFiles& files) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < files.Count(); ++i) names.push_back(files.Items(i).BaseName.str());
    return names;
}

// Room made for a big folder holds all its entries without moving the list again; many calls
// for a few entries each still grow it in few steps, not once per call.
TEST(TBrxFiles, RoomMadeAtOnceAndGrownInFewSteps) {
    TBrxFiles files;
    files.MakeRoomFor(5000);
    files.Add(false, "/d", "0", "", 0, 0, 0, 0, 0);
    const TBrxFile* first = &files.Items(0);
    for (int i = 1; i < 5000; ++i) files.Add(false, "/d", std::to_string(i), "", 0, 0, 0, 0, 0);
    EXPECT_EQ(&files.Items(0), first);

    std::size_t moves = 0;
    for (int call = 0; call < 2000; ++call) {
        files.MakeRoomFor(10);
        const TBrxFile* before = &files.Items(0);
        for (int i = 0; i < 10; ++i) files.Add(false, "/d", "x", "", 0, 0, 0, 0, 0);
        EXPECT_EQ(&files.Items(0), before) << call;  // the room made is enough
        moves += &files.Items(0) != first;
        first = &files.Items(0);
    }
    EXPECT_LE(moves, 4u);  // 5,000 to 25,000 entries: at most doubling each time
    EXPECT_EQ(files.Count(), 25000u);
    EXPECT_EQ(files.Items(4999).BaseName.str(), "4999");
}

// The sort as the list has always defined it: each entry moves before the first strictly
// greater one in front of it.
void InsertionSort(TBrxFiles& files, TSortKey key) {
    for (std::size_t i = 1; i < files.Count(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (LessByKey(files.Items(i), files.Items(j), key)) {
                files.Move(i, j);
                break;
            }
}

// Many equal keys, and BaseName records the original position to make stability visible.
TBrxFiles RandomList(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int range) { return static_cast<int>(rng() % static_cast<unsigned>(range)); };
    const char* words[] = {"", "a", "B", "ab", "\xE4", "Zebra", "apple"};
    TBrxFiles files;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t t = static_cast<std::uint64_t>(pick(3)) << 32 | static_cast<std::uint32_t>(pick(3));
        files.Add(pick(5) == 0, words[pick(7)], words[pick(7)] + std::to_string(i % 3), words[pick(7)],
                  static_cast<std::uint64_t>(pick(4)) << 31, pick(2) ? 0x80000000u : static_cast<std::uint32_t>(pick(40)),
                  t, t + static_cast<std::uint64_t>(pick(2)), static_cast<std::uint64_t>(pick(3)));
        files.Items(i).Dir = files.Items(i).Dir + "#" + std::to_string(i);  // a unique tag to see the order by
    }
    return files;
}

TEST(Sort, GivesExactlyTheOrderOfTheInsertionSortForEveryKey) {
    for (int key = skDir; key <= skWritten; ++key) {
        for (std::size_t n : {0u, 1u, 2u, 19u, 20u, 21u, 41u, 97u, 500u}) {
            SCOPED_TRACE("key " + std::to_string(key) + ", " + std::to_string(n) + " entries");
            TBrxFiles expected = RandomList(n, static_cast<unsigned>(n * 8 + static_cast<unsigned>(key)));
            TBrxFiles actual = expected;
            // Dir holds the tag, so sorting by Dir compares the whole tagged text.
            InsertionSort(expected, static_cast<TSortKey>(key));
            actual.Sort(static_cast<TSortKey>(key), nullptr);
            ASSERT_EQ(actual.Count(), expected.Count());
            for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(actual.Items(i).Dir, expected.Items(i).Dir) << i;
        }
    }
}

TEST(Sort, ComparesBytesCaseSensitivelyAndIsStable) {
    TBrxFiles files = Named({"apple", "Zebra", "b", "B", "Zebra", "ap"});
    files.Items(1).Extension = "first";
    files.Sort(skBaseName, nullptr);
    EXPECT_EQ(BaseNames(files), (std::vector<std::string>{"B", "Zebra", "Zebra", "ap", "apple", "b"}));
    EXPECT_EQ(files.Items(1).Extension, "first");
    const auto once = BaseNames(files);
    files.Sort(skBaseName, nullptr);
    EXPECT_EQ(BaseNames(files), once);
}

TEST(Sort, AttributesCompareSignedTimesAndSizesUnsigned) {
    TBrxFiles files;
    files.Add(false, "/d", "high", "", std::uint64_t{1} << 40, 0x80000000u, ~FILETIME{0}, 0, 0);
    files.Add(false, "/d", "low", "", 1, 1, 1, 0, 0);
    files.Sort(skAttributes, nullptr);
    EXPECT_EQ(files.Items(0).BaseName, "high");
    files.Sort(skSize, nullptr);
    EXPECT_EQ(files.Items(0).BaseName, "low");
    files.Sort(skAttributes, nullptr);
    files.Sort(skCreated, nullptr);
    EXPECT_EQ(files.Items(0).BaseName, "low");
}

TEST(Sort, LetsPendingMessagesRunAboutOncePerTwentyEntriesPlaced) {
    test::ScriptedUserInterface ui;
    TBrxFiles files = RandomList(2000, 7);
    files.Sort(skBaseName, &ui);
    EXPECT_GE(ui.pendingCalls, 2000u / 20);
    EXPECT_LE(ui.pendingCalls, 2000u * 12 / 20);  // every pass over the list at most
}

TEST(Delete, RemovesOneOrManyEntriesKeepingTheOrder) {
    TBrxFiles files = Named({"a", "b", "c", "d", "e", "f"});
    files.Delete(1);
    EXPECT_EQ(BaseNames(files), (std::vector<std::string>{"a", "c", "d", "e", "f"}));
    files.DeleteMany({4, 0, 2, 2});
    EXPECT_EQ(BaseNames(files), (std::vector<std::string>{"c", "e"}));
    files.DeleteMany({});
    EXPECT_EQ(files.Count(), 2u);
}

TEST(Move, TakesTheEntryOutAndPutsItAtThePosition) {
    struct Case {
        std::size_t from, to;
        std::vector<std::string> result;
    };
    const Case cases[] = {
        {0, 3, {"b", "c", "d", "a"}},
        {3, 0, {"d", "a", "b", "c"}},
        {1, 2, {"a", "c", "b", "d"}},
        {2, 2, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        TBrxFiles files = Named({"a", "b", "c", "d"});
        files.Move(c.from, c.to);
        EXPECT_EQ(BaseNames(files), c.result) << c.from << "->" << c.to;
    }
}

}  // namespace
}  // namespace brx
