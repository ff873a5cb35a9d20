// The preview looks many new names up in one listing of their folder instead of one system
// call each, and tells from it whether the file in the way is the entry's own: the records
// are those it makes when it asks the paths one by one.
#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"

namespace brx::test {
namespace {

// The real file system, listing folders as the programs' does; after the first listing it
// runs a change of the disk, and it counts the identity questions asked.
class ListingFileSystem : public FaultyFileSystem {
public:
    bool ListNames(const std::string& dir, FolderNames& names) override {
        if (!names.Load(dir)) return false;
        ++listed;
        if (afterListing) std::exchange(afterListing, nullptr)();
        return true;
    }
    FileIdentity Identify(const std::string& path) override {
        ++identified;
        return FaultyFileSystem::Identify(path);
    }
    bool Exists(const std::string& path) override {
        ++asked;
        return FaultyFileSystem::Exists(path);
    }
    std::function<void()> afterListing;
    int listed = 0;
    int identified = 0;
    int asked = 0;  // Exists
};

struct ListingCase {
    const char* what;
    // Lays out the entry's file and what stands at its new path dir/x.txt; returns the
    // entry's path (relative), and may set a change made once dir has been listed.
    std::function<std::string(const TempDir&, std::function<void()>&)> prepare;
    bool conflict;
    bool identityAsked;  // whether the listing leaves the question to the path
};

void PrintTo(const ListingCase& c, std::ostream* os) { *os << c.what; }

class ListingTest : public EngineTest {
protected:
    std::vector<std::string> Records(const TBrxPrevFiles& records) const {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < records.Count(); ++i) {
            const TBrxPrevFile& r = records.Items(i);
            texts.push_back(r.NewPath() + (r.Conflict ? " conflict" : "") + (r.Busy ? " busy" : ""));
        }
        return texts;
    }
};

class PreviewListing : public ListingTest, public testing::WithParamInterface<ListingCase> {};

TEST_P(PreviewListing, RecordsAreThoseOfThePathsAskedOneByOne) {
    const ListingCase& c = GetParam();
    // Enough files moved into dir under new names that dir is listed before the entry's turn.
    for (int i = 0; i < 70; ++i) Add("dir/p" + std::to_string(i) + ".txt");
    ListingFileSystem listing;
    const std::string entry = c.prepare(dir, listing.afterListing);
    ASSERT_TRUE(AddFile(files, dir.file(entry)));
    ExchangeLetters({{'p', 'q'}});  // p0.txt -> q0.txt; the entry's "x.txt" stays
    options.Options.Transport = tpMove;
    options.Path = dir.file("dir");

    BuildPreview(files, options, prevFiles, listing, ui);
    if (listing.listed == 0) GTEST_SKIP() << "a file system whose folders are not listed";
    EXPECT_EQ(prevFiles.Items(files.Count() - 1).Conflict, c.conflict);
    EXPECT_EQ(listing.identified > 0, c.identityAsked);
    TBrxPrevFiles oneByOne;
    BuildPreview(files, options, oneByOne, fs, ui);
    EXPECT_EQ(Records(prevFiles), Records(oneByOne));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewListing,
    testing::Values(
        ListingCase{"HardLink",
                    [](const TempDir& d, std::function<void()>&) {
                        d.write("other/x.txt");
                        EXPECT_EQ(link(d.file("other/x.txt").c_str(), d.file("dir/x.txt").c_str()), 0);
                        return std::string("other/x.txt");
                    },
                    false, true},
        ListingCase{"FolderThroughSymlink",
                    [](const TempDir& d, std::function<void()>&) {
                        d.write("dir/x.txt");
                        EXPECT_EQ(symlink(d.file("dir").c_str(), d.file("via").c_str()), 0);
                        return std::string("via/x.txt");
                    },
                    false, true},
        ListingCase{"DifferentFile",
                    [](const TempDir& d, std::function<void()>&) {
                        d.write("other/x.txt");
                        d.write("dir/x.txt");
                        return std::string("other/x.txt");
                    },
                    true, false},
        // Listed as the entry's hard link, then replaced by another file: not let through.
        ListingCase{"HardLinkReplacedSinceTheListing",
                    [](const TempDir& d, std::function<void()>& afterListing) {
                        d.write("other/x.txt");
                        EXPECT_EQ(link(d.file("other/x.txt").c_str(), d.file("dir/x.txt").c_str()), 0);
                        afterListing = [&d] {
                            EXPECT_EQ(unlink(d.file("dir/x.txt").c_str()), 0);
                            d.write("dir/x.txt", "another file");
                        };
                        return std::string("other/x.txt");
                    },
                    true, true}),
    [](const testing::TestParamInfo<ListingCase>& p) { return std::string(p.param.what); });

// Files added folder after folder: count files named <letter><n>.txt in folder, n's digits
// written as the letters a to j (a digit would be changed by the exchange of letters).
struct FilesOf {
    const char* folder;
    int count;
    char letter;  // 'p' is renamed (to 'q'), 'x' keeps its name
};

struct WhenCase {
    const char* what;
    std::vector<FilesOf> files;
    int listed;  // folders listed
    int asked;   // new paths asked of the disk one by one
};

void PrintTo(const WhenCase& c, std::ostream* os) { *os << c.what; }

class PreviewListingWhen : public ListingTest, public testing::WithParamInterface<WhenCase> {};

// A folder is listed before its first lookup where its records will look in it often enough,
// never where few of them or none move; the records stay those of the paths asked one by one.
TEST_P(PreviewListingWhen, AFolderIsListedBeforeItsLookupsWhereTheyPay) {
    const WhenCase& c = GetParam();
    int n = 0;
    for (const FilesOf& group : c.files)
        for (int i = 0; i < group.count; ++i, ++n) {
            std::string name = std::to_string(n);
            for (char& digit : name) digit = static_cast<char>('a' + (digit - '0'));
            Add(std::string(group.folder) + "/" + group.letter + name + ".txt");
        }
    ExchangeLetters({{'p', 'q'}});
    ListingFileSystem listing;
    BuildPreview(files, options, prevFiles, listing, ui);
    if (c.listed > 0 && listing.listed == 0) GTEST_SKIP() << "a file system whose folders are not listed";
    EXPECT_EQ(listing.listed, c.listed);
    EXPECT_EQ(listing.asked, c.asked);
    TBrxPrevFiles oneByOne;
    BuildPreview(files, options, oneByOne, fs, ui);
    EXPECT_EQ(Records(prevFiles), Records(oneByOne));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewListingWhen,
    testing::Values(WhenCase{"EveryFileOfABigFolderRenamed", {{"a", 100, 'p'}}, 1, 0},
                    WhenCase{"AFewFilesRenamed", {{"a", 30, 'p'}}, 0, 30},
                    WhenCase{"NoNameChanged", {{"a", 100, 'x'}}, 0, 0},
                    // b begins within the stretch of records composed ahead and goes on past it.
                    WhenCase{"TheNextFolderFromItsFirstRecord", {{"a", 40, 'p'}, {"b", 100, 'p'}}, 1, 40},
                    WhenCase{"OnlyTheFirstFilesRenamed", {{"a", 10, 'p'}, {"a", 90, 'x'}}, 0, 10}),
    [](const testing::TestParamInfo<WhenCase>& p) { return std::string(p.param.what); });

}  // namespace
}  // namespace brx::test
