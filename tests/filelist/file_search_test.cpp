/*
 * Runs SearchFiles over real temporary directories and checks which paths it hands on, in what
 * order, and whether it ends as completed, stopped, without filters or with an error. Found
 * collects paths from the form that hands on one at a time and Batches from the form that hands on
 * groups, so one request can go through both and be compared. Scripted user interfaces act inside
 * ProcessPendingMessages, which the search calls as it lists entries, to set the stop flag, drop
 * masks or rename a folder at a known entry. SplitSearchArgument is checked on plain strings.
 */
#include "filelist/file_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "base/file_mask.h"
#include "platform/dir_search.h"
#include "platform/error.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace brx {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using Paths = std::vector<std::string>;

// Checks the outcome itself, so a caller that expects a stop or missing filters has to say so in
// expected. An exception from the search passes through to the caller.
Paths Found(const SearchRequest& request, UserInterface* ui = nullptr, const bool* stop = nullptr,
          SearchOutcome expected = SearchOutcome::Completed) {
    Paths found;
    EXPECT_EQ(SearchFiles(request, [&](const std::string& p) { found.push_back(p); }, ui, stop), expected);
    return found;
}

// The defaults search the start directory alone with no attribute test in use.
SearchRequest Request(const std::string& dir, Paths masks, bool subdirs = false, TOptionFlags tests = 0) {
    return SearchRequest{dir, subdirs, std::move(masks), tests};
}

// For tests about which files are found, where the order does not matter. Works on its own copy,
// so the caller's list keeps its order.
Paths Sorted(Paths p) {
    std::sort(p.begin(), p.end());
    return p;
}

// The entries of one directory in the order every listing gives them.
std::vector<fs::directory_entry> Listing(const std::string& dir) {
    // directory_iterator gives entries in no specified order, so they are sorted by ListsBefore,
    // the same comparison the expected order rests on.
    std::vector<fs::directory_entry> entries(fs::directory_iterator(dir), fs::directory_iterator{});
    std::sort(entries.begin(), entries.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
        return ListsBefore(a.path().filename().string(), b.path().filename().string());
    });
    return entries;
}

// The order the search promises: directories breadth first, then per directory mask by
// mask, each directory in listing order.
Paths ExpectedOrder(const std::string& start, const Paths& masks) {
    // This vector is also the queue of the walk: subdirectories are appended while the loop runs,
    // and size() is read anew each round, which gives breadth first. Listing returns its own
    // vector, so a push_back that moves the strings in dirs does no harm to the inner loop.
    Paths dirs{start};
    for (std::size_t i = 0; i < dirs.size(); ++i)
        for (const auto& e : Listing(dirs[i]))
            if (e.is_directory() && !e.is_symlink() && e.path().filename().string()[0] != '.')
                dirs.push_back(e.path().string());
    // Each directory is gone through once per mask, so a file that fits two masks is listed twice,
    // as the search hands it on twice.
    Paths files;
    for (const std::string& d : dirs)
        for (const std::string& mask : masks)
            for (const auto& e : Listing(d))
                if (e.is_regular_file() && MatchesMask(e.path().filename().string(), mask))
                    files.push_back(e.path().string());
    return files;
}

// The tree holds a directory with a dot inside its name, a hidden directory, a hidden file, an
// upper-case extension and a file four directories down. Each test gets a fresh fixture object and
// with it a tree of its own.
class SearchTree : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"a.jpg", "b.txt", "c.JPG", "sub1/d.jpg", "sub1/deep/e.jpg",
                                 "sub.2/f.jpg", "sub.2/g.txt", ".hidden/h.jpg", ".i.jpg", "sub1/deeper/x/y/z.jpg"})
            tmp.write(name, "x");
    }
    TempDir tmp;
};

TEST_F(SearchTree, FindsFilesDirectoryByDirectoryThenMaskByMask) {
    const Paths masks{"*.txt", "*.jpg"};
    // The order of the masks shows within a directory: with *.txt first, b.txt arrives before
    // .i.jpg, a.jpg and c.JPG, although it sorts after a.jpg.
    const Paths found = Found(Request(tmp.path(), masks, true));
    EXPECT_EQ(found, ExpectedOrder(tmp.path(), masks));
    // Dotted directories are entered, hidden ones are not.
    EXPECT_NE(std::find(found.begin(), found.end(), tmp.file("sub.2/f.jpg")), found.end());
    // Asked for by name, because ExpectedOrder leaves out directories with a leading dot by a rule
    // of its own.
    EXPECT_EQ(std::find(found.begin(), found.end(), tmp.file(".hidden/h.jpg")), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), tmp.file("sub1/deeper/x/y/z.jpg")), found.end());
}

TEST(FileSearch, NumbersComeInNameOrderWhateverOrderTheDiskKeeps) {
    TempDir tmp;
    Paths names;
    // Pads to four digits, IMG_0009.jpg then IMG_0010.jpg, so that name order and number order
    // agree.
    for (int i = 1; i <= 30; ++i) names.push_back((i < 10 ? "IMG_000" : "IMG_00") + std::to_string(i) + ".jpg");
    Paths expected;
    for (const std::string& name : names) expected.push_back(tmp.file(name));
    // 7 and 30 have no common factor, so the steps 0, 7, 14, 21, 28, 5 and so on reach each of the
    // 30 names exactly once.
    for (std::size_t i = 0; i < names.size(); ++i) tmp.write(names[(i * 7) % names.size()]);  // scrambled
    EXPECT_EQ(Found(Request(tmp.path(), {"*.jpg"})), expected);
}

TEST_F(SearchTree, WithoutSubdirectoriesSearchesTheStartDirectoryOnly) {
    // The slash at the end of the start directory must not turn up doubled in the paths. The
    // result also shows that masks ignore case and that a hidden file is found, unlike files in a
    // hidden directory.
    EXPECT_EQ(Sorted(Found(Request(tmp.path() + "/", {"*.jpg"}))),
              Sorted({tmp.file(".i.jpg"), tmp.file("a.jpg"), tmp.file("c.JPG")}));
}

TEST_F(SearchTree, AFileMatchingTwoMasksArrivesTwice) {
    // b.txt fits both *.txt and b*.*, and the search does not drop the repeat.
    const Paths found = Found(Request(tmp.path(), {"*.txt", "b*.*"}));
    EXPECT_EQ(found, (Paths{tmp.file("b.txt"), tmp.file("b.txt")}));
}

TEST(FileSearch, MasksMatchAsTheListingDoes) {
    TempDir tmp;
    for (const char* name : {"a.jpg", "ab.jpg", "B.JPEG", "noext", "x.tar.gz"}) tmp.write(name);
    tmp.mkdir("dir.jpg");
    // A name without a dot counts as having an empty extension: *.* takes noext too, and *. takes
    // nothing else. *.JPG takes a.jpg but not B.JPEG, since only case is ignored. The directory
    // dir.jpg appears in no row. Names within a row must stand in byte order, capitals first,
    // because they are compared with a sorted result without being sorted themselves.
    const std::pair<const char*, Paths> cases[] = {
        {"*.*", {"B.JPEG", "a.jpg", "ab.jpg", "noext", "x.tar.gz"}},
        {"*", {"B.JPEG", "a.jpg", "ab.jpg", "noext", "x.tar.gz"}},
        {"*.JPG", {"a.jpg", "ab.jpg"}},
        {"?.jpg", {"a.jpg"}},
        {"??.*", {"ab.jpg"}},
        {"*.", {"noext"}},
        {"*.gz", {"x.tar.gz"}},
        {"nothing*", {}},
    };
    // With subdirectories the names come from the listing that built the tree.
    for (const bool subdirs : {false, true}) {
        for (const auto& [mask, names] : cases) {
            Paths expected;
            for (const std::string& n : names) expected.push_back(tmp.file(n));
            EXPECT_EQ(Sorted(Found(Request(tmp.path(), {mask}, subdirs))), expected) << mask << " " << subdirs;
        }
    }
}

TEST(FileSearch, AppliesOnlyTheAttributeTestsInUse) {
    TempDir tmp;
    const std::string writable = tmp.write("w.txt"), readOnly = tmp.write("r.txt"), hidden = tmp.write(".h.txt");
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    struct Case {
        TOptionFlags tests;
        Paths expected;
    };
    // A Use flag turns a test on, and its partner says which state passes: rfUseReadOnly alone
    // leaves out r.txt, and with rfReadOnly it keeps only r.txt. Tests in use must all pass. The
    // new files count as having the archive state, so rfUseArchive alone finds none of them, while
    // rfUseArchive with rfArchive takes nothing away from the hidden one.
    const Case cases[] = {
        {0, {hidden, readOnly, writable}},
        {rfReadOnly | rfHidden, {hidden, readOnly, writable}},  // states without use: no effect
        {rfUseReadOnly, {hidden, writable}},
        {rfUseReadOnly | rfReadOnly, {readOnly}},
        {rfUseHidden, {readOnly, writable}},
        {rfUseHidden | rfHidden | rfUseArchive | rfArchive, {hidden}},
        {rfUseArchive, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sorted(Found(Request(tmp.path(), {"*.txt"}, false, c.tests))), Sorted(c.expected)) << c.tests;
}

TEST(FileSearch, HandsOnOnlyRegularFilesAndFollowsNoDirectoryLinks) {
    TempDir tmp;
    const std::string file = tmp.write("sub/file.txt");
    // Points back to the directory above. A search that followed it would find file.txt again as
    // sub/loop/sub/file.txt and could go round and round.
    ASSERT_EQ(symlink("..", tmp.file("sub/loop").c_str()), 0);
    ASSERT_EQ(symlink("file.txt", tmp.file("sub/link.txt").c_str()), 0);
    // The pipe and the folder fit the mask *.* by name, so only their type can keep them out. The
    // link to a file is handed on under its own name.
    ASSERT_EQ(mkfifo(tmp.file("sub/pipe.txt").c_str(), 0600), 0);
    tmp.mkdir("sub/folder.txt");
    EXPECT_EQ(Sorted(Found(Request(tmp.path(), {"*.*"}, true))), Sorted({file, tmp.file("sub/link.txt")}));
}

// Sets the stop flag, as the Stop button does, at the n-th pending-messages call.
class StopAt : public test::ScriptedUserInterface {
public:
    // Keeps a reference to the flag, so the flag must outlive this object. Counting goes on after
    // the n-th call, which lets a test see whether more was listed after the stop.
    StopAt(std::size_t n, bool& stop) : n_(n), stop_(stop) {}
    void ProcessPendingMessages() override {
        if (++pendingCalls == n_) stop_ = true;
    }

private:
    std::size_t n_;
    bool& stop_;
};

TEST_F(SearchTree, StopWhileBuildingTheTreeAddsNothingLaterKeepsWhatWasFound) {
    bool stop = false;
    // The second call comes while the start directory is still being listed for the tree, before
    // the search for files has begun, so nothing may be handed on.
    StopAt early(2, stop);
    EXPECT_TRUE(Found(Request(tmp.path(), {"*.*"}, true), &early, &stop, SearchOutcome::Stopped).empty());

    std::size_t treeEntries = 0;
    {
        // No file fits the mask "nothing", so this run counts the calls made for the tree alone.
        // That number marks where the search for files begins in the next run.
        bool never = false;
        test::ScriptedUserInterface counter;
        Found(Request(tmp.path(), {"nothing"}, true), &counter, &never);
        treeEntries = counter.pendingCalls;  // one per entry of every directory searched
    }
    stop = false;
    StopAt later(treeEntries + 8, stop);  // the tree was listed without a match to count
    // Outside .hidden the tree has nine files. Eight calls into the search for files, some have
    // been found and at least one has not.
    const Paths found = Found(Request(tmp.path(), {"*.*"}, true), &later, &stop, SearchOutcome::Stopped);
    EXPECT_FALSE(found.empty());
    const Paths all = Found(Request(tmp.path(), {"*.*"}, true));
    EXPECT_LT(found.size(), all.size());
    // What a stopped search found is the beginning of what a full one finds: the stop cuts off the
    // tail and changes nothing before it.
    EXPECT_TRUE(std::equal(found.begin(), found.end(), all.begin()));
}

// The batches of the batch form; each path of them is taken in perPath, as a slow probe would.
std::vector<Paths> Batches(const SearchRequest& request, UserInterface* ui, const bool* stop,
                           SearchOutcome expected, std::chrono::microseconds perPath = {}) {
    std::vector<Paths> batches;
    EXPECT_EQ(SearchFiles(request, [&](const PathBatch& paths) {
        batches.push_back(paths.FullPaths());
        // The wait happens inside the callback, so it counts toward the time the batch took, from
        // which the search sets the size of the next one.
        std::this_thread::sleep_for(perPath * paths.size());
    }, ui, stop), expected);
    // Holds whatever the timing, and so is checked for each test that goes through this helper.
    for (const Paths& batch : batches) {
        EXPECT_FALSE(batch.empty());
        EXPECT_LE(batch.size(), BatchLimit::kMost);
    }
    return batches;
}

Paths Joined(const std::vector<Paths>& batches) {
    Paths all;
    for (const Paths& batch : batches) all.insert(all.end(), batch.begin(), batch.end());
    return all;
}

TEST_F(SearchTree, BatchesHandOnWhatTheSingleFormDoesInTheSameOrder) {
    // More files in one directory than one batch holds.
    for (int i = 0; i < 1200; ++i) tmp.write("sub1/many" + std::to_string(i) + (i % 2 ? ".jpg" : ".txt"), "x");
    for (const bool subdirs : {false, true}) {
        // The masks overlap on purpose of the comparison: *.txt and *.jpg take 600 each of the new
        // files, and many1*.* takes 311 of them a second time (1, 10 to 19, 100 to 199 and 1000 to
        // 1199). Both forms must repeat them alike.
        const SearchRequest request = Request(tmp.path(), {"*.txt", "*.jpg", "many1*.*"}, subdirs);
        // One interface per form, so that their counts of calls can be compared.
        test::ScriptedUserInterface single, batched;
        bool never = false;
        const Paths expected = Found(request, &single, &never);
        const std::vector<Paths> batches = Batches(request, &batched, &never, SearchOutcome::Completed);
        EXPECT_EQ(Joined(batches), expected) << subdirs;
        EXPECT_EQ(batched.pendingCalls, single.pendingCalls) << subdirs;  // still after every entry
        // Only sub1 has enough files to fill the first batch and go on in the next.
        EXPECT_EQ(batches.front().size() == kSearchBatchLimit, subdirs);
        // Comparing with subdirs covers both rounds: without subdirectories there must be no
        // second batch, with them there must be one.
        EXPECT_EQ(batches.size() > 1, subdirs);
    }
}

// A batch handed on before its folder's listing ends tells how many of the folder's names are
// still to come; one handed on at or after the end tells of none.
TEST(FileSearch, BatchesTellHowManyOfTheirFolderFollow) {
    TempDir tmp;
    for (int i = 0; i < 3000; ++i) tmp.write("f" + std::to_string(i) + ".txt");
    // Following must leave these out. A count of all names still to come could be up to 500 too
    // high.
    for (int i = 0; i < 500; ++i) tmp.write("g" + std::to_string(i) + ".jpg");  // not matched
    std::vector<std::pair<std::size_t, std::size_t>> batches;  // size, following
    EXPECT_EQ(SearchFiles(Request(tmp.path(), {"*.txt"}), [&](const PathBatch& paths) {
        batches.emplace_back(paths.size(), paths.Following());
    }, nullptr, nullptr), SearchOutcome::Completed);
    ASSERT_GE(batches.size(), 2u);
    std::size_t handedOn = 0;
    for (const auto& [size, following] : batches) {
        // Each batch and what it says will follow must add up to what was left before it: 3000 for
        // the first, and after a first batch of n files 3000 - n for the second.
        EXPECT_EQ(size + following, 3000 - handedOn) << handedOn;
        handedOn += size;
    }
    EXPECT_EQ(handedOn, 3000u);
    EXPECT_EQ(batches.back().second, 0u);
}

// Batches grow while they are taken fast, and shrink while they are taken slowly; the files
// come in the same order either way, and a stop still ends the search at once.
// How the batches' sizes follow the time each took, measured on the real clock: a machine
// busy with other work can stretch one batch past its budget, so each shape gets a few tries
// and must show on one of them.
bool FastBatchesGrow(const std::vector<Paths>& fast) {
    // The size is tested first because the search may have handed on a single batch, and fast[1]
    // would not exist.
    return fast.size() >= 2 && fast[0].size() == kSearchBatchLimit && fast[1].size() > kSearchBatchLimit;
}

bool SlowBatchesShrinkToTheBudget(const std::vector<Paths>& slowly) {
    if (slowly.size() < 3 || slowly[0].size() != kSearchBatchLimit || slowly[1].size() >= slowly[0].size())
        return false;
    // The last batch is left out, as it holds just what remained and may be smaller than kLeast.
    // From the second batch on, none may be larger than the one before it.
    for (std::size_t b = 1; b + 1 < slowly.size(); ++b)
        if (slowly[b].size() > slowly[b - 1].size() || slowly[b].size() < BatchLimit::kLeast) return false;
    return true;
}

TEST(FileSearch, BatchesGrowWhileTakenFastAndShrinkWhileTakenSlowly) {
    TempDir tmp;
    for (int i = 0; i < 4000; ++i) tmp.write("f" + std::to_string(i) + ".txt");
    const SearchRequest request = Request(tmp.path(), {"*.txt"});
    const Paths expected = Found(request);
    constexpr int kTries = 5;

    bool grew = false;
    for (int attempt = 0; attempt < kTries && !grew; ++attempt) {
        const std::vector<Paths> fast = Batches(request, nullptr, nullptr, SearchOutcome::Completed);
        // The order must be right on every try; only the shape of the batches, which hangs on the
        // clock, may fail and be tried again.
        EXPECT_EQ(Joined(fast), expected);
        grew = FastBatchesGrow(fast);
    }
    EXPECT_TRUE(grew) << "the batch after a full one taken fast was never larger";

    // The first batch takes twice the budget: later ones take about the budget, never less
    // than half of it.
    const auto slow = std::chrono::duration_cast<std::chrono::microseconds>(BatchLimit::kBudget * 2) / kSearchBatchLimit;
    bool shrank = false;
    for (int attempt = 0; attempt < kTries && !shrank; ++attempt) {
        // Each path costs the same wait, so a full first batch takes two budgets and one of about
        // half kSearchBatchLimit fits into one.
        const std::vector<Paths> slowly = Batches(request, nullptr, nullptr, SearchOutcome::Completed, slow);
        EXPECT_EQ(Joined(slowly), expected);
        shrank = SlowBatchesShrinkToTheBudget(slowly);
    }
    EXPECT_TRUE(shrank) << "batches taken slowly did not shrink to what fits the budget";

    bool stop = false;
    // Every listed entry brings one call, so both forms stop at the 1500th of 4000 files. Slow
    // batches may change how the paths are grouped but not where the search ends.
    StopAt single(1500, stop);
    const Paths beforeStop = Found(request, &single, &stop, SearchOutcome::Stopped);
    stop = false;
    StopAt batched(1500, stop);
    EXPECT_EQ(Joined(Batches(request, &batched, &stop, SearchOutcome::Stopped, slow)), beforeStop);
    EXPECT_EQ(batched.pendingCalls, 1500u);
}

TEST(FileSearch, StoppingMidDirectoryHandsOnTheBatchFoundSoFar) {
    TempDir tmp;
    for (int i = 0; i < 10; ++i) tmp.write("f" + std::to_string(i) + ".txt");
    const SearchRequest request = Request(tmp.path(), {"*.txt"});
    // All three stops come before the ten files are listed and long before a batch is full, so the
    // paths arrive only if the stop hands on the part-filled batch.
    for (const std::size_t at : {1, 4, 9}) {
        bool stop = false;
        StopAt single(at, stop);
        const Paths expected = Found(request, &single, &stop, SearchOutcome::Stopped);
        // The entry whose call sets the flag still counts: a stop at the fourth call gives four
        // paths.
        EXPECT_EQ(expected.size(), at);
        stop = false;
        StopAt batched(at, stop);
        const Paths found = Joined(Batches(request, &batched, &stop, SearchOutcome::Stopped));
        EXPECT_EQ(found, expected) << at;
        EXPECT_EQ(batched.pendingCalls, at);  // nothing more was listed after the stop
    }
}

TEST(FileSearch, MasksRemovedWhileMessagesRunAreNotReadPastTheEnd) {
    TempDir tmp;
    tmp.write("a.txt");
    tmp.write("sub/b.txt");
    SearchRequest request = Request(tmp.path(), {"*.txt", "*.*", "a*"}, true);
    class Shrink : public test::ScriptedUserInterface {
    public:
        // Refers to the very request the search is working on, so each call takes a mask away
        // under it.
        explicit Shrink(SearchRequest& r) : r_(r) {}
        void ProcessPendingMessages() override {
            // The two directories hold three entries, a.txt, sub and b.txt, so three calls are
            // enough to empty the three masks before the search is over.
            if (!r_.Filters.empty()) r_.Filters.pop_back();
        }
        SearchRequest& r_;
    } ui(request);
    Paths found;
    // The paths found are not compared, since they depend on which masks are left at each moment.
    // What counts is that the search ends normally with its masks gone.
    EXPECT_EQ(SearchFiles(request, [&](const std::string& p) { found.push_back(p); }, &ui, nullptr),
              SearchOutcome::Completed);
    EXPECT_TRUE(request.Filters.empty());
}

TEST(FileSearch, WithoutFiltersSaysSoAndSearchesNothing) {
    test::ScriptedUserInterface ui;
    TempDir tmp;
    tmp.write("a.txt");
    // Missing filters are an outcome and not an exception, and the user is told exactly once.
    EXPECT_TRUE(Found(Request(tmp.path(), {}), &ui, nullptr, SearchOutcome::NoFilters).empty());
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].caption, "Error");
    EXPECT_EQ(ui.questions[0].text, "No filters are specified!");
    EXPECT_EQ(ui.questions[0].icon, Icon::Exclamation);
}

TEST(FileSearch, AStartThatIsNoDirectoryIsAnError) {
    TempDir tmp;
    const std::string file = tmp.write("file.txt");
    // The start must be refused with and without the walk through subdirectories. This differs
    // from a start folder that exists but is closed to the user, which completes with nothing
    // found.
    for (bool subdirs : {false, true}) {
        for (const std::string& dir : {tmp.file("missing"), file, std::string()}) {
            EXPECT_THROW((void)SearchFiles(Request(dir, {"*"}, subdirs), [](const std::string&) {}, nullptr, nullptr),
                         BrxError)
                << dir;
        }
    }
}

// The start folder goes while messages run: the next listing fails, and what the first found
// is still handed on before the error; a failure of the hand-on itself is not handed on again.
TEST(FileSearch, AFailedSearchHandsOnWhatItFoundButNotAFailedBatchAgain) {
    TempDir tmp;
    const std::string start = tmp.mkdir("start");
    for (int i = 0; i < 5; ++i) tmp.write("start/f" + std::to_string(i) + ".txt");
    // Two masks without subdirectories make two listings of the same folder, so the second can
    // fail after the first has found something.
    const SearchRequest request = Request(start, {"*.txt", "*.*"});
    class Remove : public test::ScriptedUserInterface {
    public:
        explicit Remove(std::string dir) : dir_(std::move(dir)) {}
        void ProcessPendingMessages() override {
            // The fifth call belongs to the last of the five files, so the first listing is whole
            // when the folder goes. Renaming keeps the files for the second half of this test.
            if (++pendingCalls == 5) fs::rename(dir_, dir_ + "-gone");
        }

    private:
        std::string dir_;
    } ui(start);
    std::vector<Paths> batches;
    EXPECT_THROW((void)SearchFiles(request, [&](const PathBatch& paths) { batches.push_back(paths.FullPaths()); }, &ui,
                                   nullptr),
                 BrxError);
    Paths firstListing;
    for (int i = 0; i < 5; ++i) firstListing.push_back(start + "/f" + std::to_string(i) + ".txt");
    EXPECT_EQ(batches, std::vector<Paths>{firstListing});

    // Here the callback itself throws. Its own exception must reach the caller, and a count of 1
    // shows that the search did not offer the same batch once more on its way out.
    int calls = 0;
    EXPECT_THROW((void)SearchFiles(Request(tmp.path() + "/start-gone", {"*.txt"}), [&](const PathBatch&) {
        ++calls;
        throw std::runtime_error("the list is full");
    }, nullptr, nullptr),
                 std::runtime_error);
    EXPECT_EQ(calls, 1);
}

TEST(FileSearch, ASubdirectoryThatVanishedIsPassedOver) {
    TempDir tmp;
    const std::string a = tmp.write("a.txt"), b = tmp.write("stays/b.txt");
    const std::string gone = tmp.mkdir("gone");
    Paths found;
    const auto outcome = SearchFiles(
        Request(tmp.path(), {"*.txt"}, true), [&](const std::string& p) { found.push_back(p); }, nullptr,
        nullptr, [&](SearchPhase phase) {
            // This phase is announced after the tree is built and before its folders are searched,
            // so the search still has the folder on its list. fs::remove takes it away because it
            // is empty.
            if (phase == SearchPhase::SearchingFiles) fs::remove(gone);  // listed in the tree, now gone
        });
    EXPECT_EQ(outcome, SearchOutcome::Completed);
    EXPECT_EQ(Sorted(found), Sorted({a, b}));
}

TEST(FileSearch, AStartFolderClosedToUsIsPassedOver) {
    TempDir tmp;
    // The unprivileged user must be able to pass through the temporary directory, or access would
    // fail there and not at the locked folder.
    fs::permissions(tmp.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    const std::string locked = tmp.mkdir("locked");
    tmp.write("locked/a.txt");
    tmp.mkdir("locked/sub");
    fs::permissions(locked, fs::perms::none);
    // Permissions do not hold root back, so the search runs as another user. The result is empty
    // when there is none to run as.
    const std::optional<bool> passed = test::RunUnprivileged([&] {
        if (access(locked.c_str(), R_OK) == 0) return false;  // listable: the test proves nothing
        for (bool subdirs : {false, true}) {
            Paths found;
            try {
                const SearchOutcome outcome = SearchFiles(
                    Request(locked, {"*"}, subdirs), [&](const std::string& p) { found.push_back(p); }, nullptr,
                    nullptr);
                if (outcome != SearchOutcome::Completed || !found.empty()) return false;
            } catch (const BrxError&) {
                return false;
            }
        }
        return true;
    });
    // Given back before the test can return by skipping, so that the folder can be opened and
    // removed again.
    fs::permissions(locked, fs::perms::owner_all);
    if (!passed) GTEST_SKIP() << "root, and no unprivileged user to search as";
    EXPECT_TRUE(*passed);
}

TEST(SplitSearchArgument, SplitsAtTheLastSlash) {
    struct Case {
        const char* argument;
        bool ok;
        const char* directory;
        const char* mask;
    };
    const Case cases[] = {
        {"/home/me/Pictures/*.jpg", true, "/home/me/Pictures", "*.jpg"},
        {"/x.jpg", true, "/", "x.jpg"},
        {"/*.*", true, "/", "*.*"},
        {"/data/", true, "/data", ""},
        {"/a b/c d.*", true, "/a b", "c d.*"},
        {"*.txt", false, "", ""},
        {"relative/*.txt", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string directory, mask;
        ASSERT_EQ(SplitSearchArgument(c.argument, directory, mask), c.ok) << c.argument;
        // After a refusal nothing is asked of directory and mask, so the empty strings in those
        // rows are not compared.
        if (!c.ok) continue;
        EXPECT_EQ(directory, c.directory) << c.argument;
        EXPECT_EQ(mask, c.mask) << c.argument;
    }
}

}  // namespace
}  // namespace brx
