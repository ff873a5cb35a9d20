#include "engine/renaming/renaming.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/file_attributes.h"
#include "platform/file_operations.h"
#include "platform/move_test_hook.h"
#include "tests/engine/renaming_fixture.h"

namespace brx::test {
namespace {

const std::string kConflictQuestion =
    "Brixtol encoutered an unexpected name conflict.\r\nThis means that some filenames are changed since the "
    "files\r\nwere imported into Brixtol's file list. If possible, the\r\nexisting file will be deleted to "
    "Recycle Bin, else the\r\nfile which is being renamed will be deleted to Recycle Bin.\r\n\r\nIs this OK? "
    "Press cancel to stop renaming.";
const std::string kBusyMessage =
    "Brixtol was not able to rename a file.\r\nThe cause is probably that the file is busy.\r\nThis might "
    "interfere with the following operations,\r\nBut Brixtol will still continue renaming.";

TEST_F(RenamingTest, EmptyListDoesNothing) {
    const RenameSummary s = Run();
    EXPECT_TRUE(ui.progressLabels.empty());
    EXPECT_FALSE(s.Cancelled);
    EXPECT_TRUE(s.NotDone.empty());
}

TEST_F(RenamingTest, NothingPlannedChangesNothing) {
    Add("a.txt");
    Add("b.txt");
    Preview();
    const RenameSummary s = Run();
    EXPECT_EQ(Listing(dir.path()), (Names{"a.txt", "b.txt"}));
    EXPECT_EQ(s.Renamed + s.NewTimes + s.NewAttributes, 0u);
    EXPECT_TRUE(s.NotDone.empty());
    EXPECT_EQ(ui.progressLabels.back(), "Brixtol is renaming files");
    EXPECT_EQ(ui.progressSteps, 2u + 2u);  // preview and renaming
}

TEST_F(RenamingTest, CaseOnlyChangeIsRenamed) {
    Add("readme.txt");
    ExchangeLetters({{'r', 'R'}});
    Preview();
    const RenameSummary s = Run();
    EXPECT_EQ(Listing(dir.path()), Names{"Readme.txt"});
    EXPECT_EQ(EntryName(0), "Readme.txt");
    EXPECT_EQ(s.Renamed, 1u);
}

// Swaps, cycles and chains inside one run with "Delete to recycle bin": every file ends
// under its planned name, nothing goes to the trash, no temporary name is left.
struct ChainCase {
    const char* what;
    Names listed;
    std::vector<std::pair<char, char>> exchange;
    std::map<std::string, std::string> finalNameOf;  // original -> final
};

// Names the case in test output (instead of its bytes).
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.what; }

class RenamingChains : public RenamingTest, public testing::WithParamInterface<ChainCase> {};

TEST_P(RenamingChains, EveryFileUnderItsPlannedName) {
    const ChainCase& c = GetParam();
    for (const std::string& name : c.listed) Add(name);
    options.Set(rfRecycleOnConflict, true);
    ExchangeLetters(c.exchange);
    Preview();
    const RenameSummary s = Run();
    Names expected;
    for (std::size_t i = 0; i < c.listed.size(); ++i) {
        const std::string& finalName = c.finalNameOf.at(c.listed[i]);
        EXPECT_EQ(Content(finalName), c.listed[i]);
        EXPECT_EQ(EntryName(i), finalName);
        expected.push_back(finalName);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(dir.path()), expected);
    EXPECT_EQ(InTrash(), Names{});
    EXPECT_EQ(s.Renamed, c.listed.size());
    EXPECT_EQ(s.Recycled, 0u);
    EXPECT_TRUE(s.NotDone.empty());
    EXPECT_TRUE(ui.questions.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenamingChains,
    testing::Values(ChainCase{"Swap", {"a.txt", "b.txt"}, {{'a', 'b'}, {'b', 'a'}},
                              {{"a.txt", "b.txt"}, {"b.txt", "a.txt"}}},
                    ChainCase{"ThreeCycle", {"a.txt", "b.txt", "c.txt"}, {{'a', 'b'}, {'b', 'c'}, {'c', 'a'}},
                              {{"a.txt", "b.txt"}, {"b.txt", "c.txt"}, {"c.txt", "a.txt"}}},
                    ChainCase{"Chain", {"a.txt", "b.txt", "c.txt"}, {{'a', 'b'}, {'b', 'c'}, {'c', 'd'}},
                              {{"a.txt", "b.txt"}, {"b.txt", "c.txt"}, {"c.txt", "d.txt"}}},
                    ChainCase{"ChainListedBackwards", {"c.txt", "b.txt", "a.txt"},
                              {{'a', 'b'}, {'b', 'c'}, {'c', 'd'}},
                              {{"a.txt", "b.txt"}, {"b.txt", "c.txt"}, {"c.txt", "d.txt"}}}),
    [](const testing::TestParamInfo<ChainCase>& p) { return std::string(p.param.what); });

TEST_F(RenamingTest, SwapWithSuffixRenamesToTheSuffixedNames) {
    Add("a.txt");
    Add("b.txt");
    ExchangeLetters({{'a', 'b'}, {'b', 'a'}});
    Preview();
    EXPECT_TRUE(Run().NotDone.empty());
    EXPECT_EQ(Content("b#1.txt"), "a.txt");
    EXPECT_EQ(Content("a#1.txt"), "b.txt");
}

TEST_F(RenamingTest, MarkedConflictSendsTheFileInTheWayToTheTrash) {
    PlanRenameOntoFileInTheWay();
    const RenameSummary s = Run();
    EXPECT_EQ(Content("x.txt"), "a.txt");
    EXPECT_EQ(InTrash(), Names{"x.txt"});
    EXPECT_EQ(s.Recycled, 1u);
    EXPECT_TRUE(ui.questions.empty());
}

// Two files of the list given one name: the second does not send the first to the trash.
TEST_F(RenamingTest, FileThisRunPutInPlaceIsNotRecycled) {
    Add("a.txt");
    Add("b.txt");
    options.Set(rfRecycleOnConflict, true);
    NameAll("x");
    Preview();
    const RenameSummary s = Run();
    EXPECT_EQ(Listing(dir.path()), (Names{"b.txt", "x.txt"}));
    EXPECT_EQ(Content("x.txt"), "a.txt");
    EXPECT_EQ((Names{EntryName(0), EntryName(1)}), (Names{"x.txt", "b.txt"}));
    EXPECT_EQ(InTrash(), Names{});
    EXPECT_EQ(s.NotDone.size(), 1u);
}

TEST_F(RenamingTest, TargetThatAppearedAfterThePreviewIsAskedAbout) {
    Add("a.txt");
    NameAll("x");
    Preview();
    dir.write("x.txt", "newcomer");
    ui.answers = {Answer::Ok};
    const RenameSummary s = Run();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].caption, "Name conflict");
    EXPECT_EQ(ui.questions[0].text, kConflictQuestion);
    EXPECT_EQ(ui.questions[0].icon, Icon::Exclamation);
    EXPECT_EQ(ui.questions[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(Content("x.txt"), "a.txt");
    EXPECT_EQ(InTrash(), Names{"x.txt"});
    EXPECT_EQ(s.Renamed, 1u);
}

TEST_F(RenamingTest, CancelLeavesThisAndLaterFilesAlone) {
    Add("a.txt");
    Add("b.txt");
    Add("c.txt");
    options.Set(rfChangeExt, true);
    options.Ext = "new";
    Preview();
    dir.write("b.new", "newcomer");
    ui.answers = {Answer::Cancel};
    const RenameSummary s = Run();
    EXPECT_TRUE(s.Cancelled);
    EXPECT_EQ(Listing(dir.path()), (Names{"a.new", "b.new", "b.txt", "c.txt"}));
    EXPECT_EQ(Content("b.new"), "newcomer");
    EXPECT_EQ((Names{EntryName(0), EntryName(1), EntryName(2)}), (Names{"a.new", "b.txt", "c.txt"}));
    EXPECT_EQ(s.NotDone.size(), 2u);
}

TEST_F(RenamingTest, FileGoneAfterThePreviewKeepsItsEntryAndIsReported) {
    Add("a.txt");
    NameAll("x");
    Preview();
    std::filesystem::remove(dir.file("a.txt"));
    ui.answers = {Answer::Ok};
    const RenameSummary s = Run();
    EXPECT_EQ(EntryName(0), "a.txt");
    EXPECT_TRUE(prevFiles.Items(0).Busy);
    ASSERT_EQ(s.NotDone.size(), 1u);
    EXPECT_EQ(s.NotDone[0].Path, dir.file("a.txt"));
    EXPECT_EQ(s.Renamed, 0u);
}

TEST_F(RenamingTest, FileInTheWayThatCannotBeRecycledLeavesBothFiles) {
    PlanRenameOntoFileInTheWay();
    BreakTrash();
    const RenameSummary s = Run();
    EXPECT_EQ(Content("a.txt"), "a.txt");
    EXPECT_EQ(Content("x.txt"), "in the way");
    EXPECT_EQ(EntryName(0), "a.txt");
    EXPECT_TRUE(prevFiles.Items(0).Busy);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find(dir.file("x.txt")), std::string::npos);
    EXPECT_EQ(s.NotDone.size(), 1u);
}

// A chain whose second step cannot be done: the file set aside for it is not lost, its entry
// names it where it is.
TEST_F(RenamingTest, SetAsideFileThatCannotGoOnIsNamedByItsEntry) {
    Add("a.txt");
    Add("b.txt");
    dir.write("c.txt", "in the way");
    options.Set(rfRecycleOnConflict, true);
    ExchangeLetters({{'a', 'b'}, {'b', 'c'}});
    Preview();
    BreakTrash();
    const RenameSummary s = Run();
    EXPECT_EQ(Content("b.txt"), "a.txt");
    EXPECT_EQ(Content("c.txt"), "in the way");
    EXPECT_EQ(ReadWholeFile(files.Items(1).FullPath()), "b.txt");
    EXPECT_EQ(s.NotDone.size(), 2u);  // not renamed; left under a temporary name
}

TEST_F(RenamingTest, BusyRecordThatFailsGetsTheBusyMessage) {
    Add("a.txt");
    NameAll("x");
    Preview();
    prevFiles.Items(0).Busy = true;
    std::filesystem::remove(dir.file("a.txt"));
    const RenameSummary s = Run();
    EXPECT_EQ(ui.messages, Names{kBusyMessage});
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(s.NotDone.size(), 1u);
}

TEST_F(RenamingTest, UnusableNameLeavesTheFileAlone) {
    Add("a.txt");
    NameAll("sub/x");
    dir.mkdir("sub");
    Preview();
    const RenameSummary s = Run();
    EXPECT_EQ(Content("a.txt"), "a.txt");
    EXPECT_EQ(Listing(dir.file("sub")), Names{});
    ASSERT_EQ(s.NotDone.size(), 1u);
    EXPECT_EQ(s.NotDone[0].Reason, prevFiles.Items(0).Reason);
}

TEST_F(RenamingTest, CopyKeepsTheSourceAndNeverOverwrites) {
    Add("a.txt");
    Add("b.txt");
    const std::string target = dir.mkdir("target");
    options.Options.Transport = tpCopy;
    options.Path = target + "/";
    Preview();
    dir.write("target/b.txt", "already there");
    ui.answers = {Answer::Cancel};
    const RenameSummary s = Run();
    EXPECT_EQ(Content("a.txt"), "a.txt");
    EXPECT_EQ(Content("target/a.txt"), "a.txt");
    EXPECT_EQ(Content("target/b.txt"), "already there");
    EXPECT_EQ(files.Items(0).FullPath(), target + "/a.txt");
    EXPECT_EQ(files.Items(1).FullPath(), dir.file("b.txt"));
    EXPECT_EQ(s.Copied, 1u);
    EXPECT_TRUE(s.Cancelled);
}

// The entries of one folder share its path (one text at one address, however many entries);
// a moved entry takes the new folder's, and one left where it was keeps the old folder's.
TEST_F(RenamingTest, MovedEntriesShareTheirNewFolderAndTheOthersKeepTheirs) {
    Add("a.txt");
    Add("b.txt");
    Add("c.txt");
    const std::string target = dir.mkdir("target");
    options.Options.Transport = tpMove;
    options.Path = target + "/";
    Preview();
    EXPECT_EQ(&files.Items(0).Dir.str(), &files.Items(2).Dir.str());
    dir.write("target/c.txt", "already there");
    ui.answers = {Answer::Cancel};
    EXPECT_EQ(Run().Moved, 2u);
    EXPECT_EQ(files.Items(0).Dir, target);
    EXPECT_EQ(&files.Items(0).Dir.str(), &files.Items(1).Dir.str());
    EXPECT_EQ(&files.Items(0).Dir.str(), &prevFiles.Items(0).Dir.str());
    EXPECT_EQ(files.Items(2).FullPath(), dir.file("c.txt"));
    EXPECT_NE(files.Items(2).Dir, files.Items(0).Dir);
}

TEST_F(RenamingTest, MoveThatCouldNotFinishCleanlyIsListed) {
    // The target folder must be on another file system, where a move is a copy.
    char pattern[] = "/dev/shm/brx-move-XXXXXX";
    struct stat here {}, shm {};
    if (stat(dir.path().c_str(), &here) != 0 || stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev ||
        !mkdtemp(pattern))
        GTEST_SKIP() << "no second file system";
    const std::string target = pattern;
    const std::unique_ptr<const char, void (*)(const char*)> removeTarget(
        pattern, [](const char* path) { std::filesystem::remove_all(path); });
    Add("a.txt");
    options.Options.Transport = tpMove;
    options.Path = target + "/";
    Preview();
    // Another program saves a new version over the file while it is copied.
    test_hooks::SetBeforeSourceRemoval([](const std::string& source) { std::ofstream(source) << "version 2"; });
    const RenameSummary s = Run();
    test_hooks::SetBeforeSourceRemoval({});

    EXPECT_EQ(Content("a.txt"), "version 2");
    EXPECT_EQ(ReadWholeFile(target + "/a.txt"), "a.txt");
    EXPECT_EQ(files.Items(0).FullPath(), target + "/a.txt");
    // Listed once, as not done: the file was copied, its source stayed.
    EXPECT_EQ(s.Moved, 0u);
    EXPECT_EQ(s.Copied, 0u);
    ASSERT_EQ(s.NotDone.size(), 1u);
    EXPECT_EQ(s.NotDone[0].Path, target + "/a.txt");
    EXPECT_NE(s.NotDone[0].Reason.find(dir.file("a.txt")), std::string::npos) << s.NotDone[0].Reason;
}

// An entry that was busy when it was added holds no times or attributes; when the renaming
// cannot examine its file either (here: no descriptor free), it says so only where the
// options set changes a time or an attribute.
TEST_F(RenamingTest, AFileThatCannotBeExaminedIsReportedOnlyWhenStampsArePlanned) {
    for (const bool attributesPlanned : {false, true}) {
        SCOPED_TRACE(attributesPlanned ? "attributes planned" : "names only");
        files.FreeAll();
        prevFiles.FreeAll();
        fs = FaultyFileSystem();
        for (const char* name : {"a.txt", "b.txt"}) {
            Add(name);
            TBrxFile& entry = files.Items(files.Count() - 1);
            entry.Busy = true;
            entry.Created = entry.Accessed = entry.Written = 0;
            entry.Attributes = 0;
        }
        options.Options.AttrMask = options.Options.AttrValue = attributesPlanned ? FILE_ATTRIBUTE_HIDDEN : 0;
        options.Set(rfChangeExt, true);
        options.Ext = attributesPlanned ? "two" : "one";
        Preview();
        for (int call = 1; call <= 10; ++call) fs.FailCall(FaultyFileSystem::Op::Probe, call, EMFILE);
        const RenameSummary s = Run();
        EXPECT_EQ(s.Renamed, 2u);
        EXPECT_EQ(s.NotDone.size(), attributesPlanned ? 2u : 0u);
        for (const RenameProblem& p : s.NotDone)
            EXPECT_NE(p.Reason.find("times and attributes were not set"), std::string::npos) << p.Reason;
    }
}

TEST_F(RenamingTest, RemovedRowsAreNotTouched) {
    Add("a.txt");
    Add("b.txt");
    NameAll("x");
    Preview();
    prevFiles.Delete(0);
    EXPECT_TRUE(Run().NotDone.empty());
    EXPECT_EQ(Listing(dir.path()), (Names{"a.txt", "x#1.txt"}));
    EXPECT_EQ(EntryName(0), "a.txt");
    EXPECT_EQ(Content("x#1.txt"), "b.txt");
}

timespec Times(const std::string& path, bool access) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    return access ? st.st_atim : st.st_mtim;
}

TEST_F(RenamingTest, TimesOnlyStampsTheFileAndReportsTheCreationTime) {
    Add("a.txt");
    options.Options.DateSet = dbCreated | dbWritten;
    options.Options.CreationTime = options.Options.WriteTime = 0x01C0000000000000ULL;  // 1998
    Preview();
    const RenameSummary s = Run();
    EXPECT_EQ(FileTimeFromTimespec(Times(dir.file("a.txt"), false)), prevFiles.Items(0).Written);
    EXPECT_EQ(s.NewTimes, 1u);
    EXPECT_EQ(s.CreationTimeNotSet, Names{dir.file("a.txt")});
    EXPECT_EQ(EntryName(0), "a.txt");
}

// An entry made while its file was busy holds zeros for times and attributes: those the
// options set does not change stay as the file has them.
TEST_F(RenamingTest, EntryWithoutSnapshotKeepsTheTimesNotPlanned) {
    Add("a.txt");
    const timespec accessed = Times(dir.file("a.txt"), true);
    files.Items(0) = TBrxFile{.Dir = files.Items(0).Dir, .BaseName = "a", .Extension = "txt", .Busy = true};
    options.Options.DateSet = dbWritten;
    options.Options.WriteTime = 0x01C0000000000000ULL;
    Preview();
    const RenameSummary s = Run();
    const timespec nowAccessed = Times(dir.file("a.txt"), true);
    EXPECT_EQ(nowAccessed.tv_sec, accessed.tv_sec);
    EXPECT_EQ(FileTimeFromTimespec(Times(dir.file("a.txt"), false)), prevFiles.Items(0).Written);
    EXPECT_EQ(s.NewAttributes, 0u);
    EXPECT_TRUE(s.NotDone.empty());
}

// A file still busy when the renaming reaches it is left alone with the busy message, times
// and attributes included; one freed meanwhile is renamed.
TEST_F(RenamingTest, RecordStillBusyIsLeftAloneAndFreedOneIsRenamed) {
    Add("held.txt");
    Add("freed.txt");
    files.Items(0).Busy = files.Items(1).Busy = true;
    NameAll("new");
    options.Set(rfEnumerate, true);
    options.Options.AttrMask = options.Options.AttrValue = FILE_ATTRIBUTE_READONLY;
    std::vector<int> locks;
    for (const char* name : {"held.txt", "freed.txt"}) {
        locks.push_back(open(dir.file(name).c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_EQ(flock(locks.back(), LOCK_EX), 0);
    }
    Preview();
    ASSERT_TRUE(prevFiles.Items(0).Busy && prevFiles.Items(1).Busy);
    close(locks[1]);  // the user frees one of them
    ui.messages.clear();
    const RenameSummary s = Run();
    close(locks[0]);
    EXPECT_EQ(Listing(dir.path()), (Names{"held.txt", "new2.txt"}));
    EXPECT_EQ((Names{EntryName(0), EntryName(1)}), (Names{"held.txt", "new2.txt"}));
    EXPECT_EQ(ui.messages, Names{kBusyMessage});
    ASSERT_EQ(s.NotDone.size(), 1u);
    EXPECT_EQ(s.NotDone[0].Path, dir.file("held.txt"));
    EXPECT_EQ(s.Renamed, 1u);
    EXPECT_EQ(s.NewAttributes, 1u);
}

// Set times no file can have are never set as something else: listed as not done.
TEST_F(RenamingTest, ImpossibleSetTimesAreReportedNotSet) {
    for (const FILETIME impossible : {FILETIME{0}, ~FILETIME{0}}) {
        SCOPED_TRACE(impossible);
        files.FreeAll();
        prevFiles.FreeAll();
        Add("a.txt");
        const timespec before = Times(dir.file("a.txt"), false);
        options.Options.DateSet = dbWritten;
        options.Options.WriteTime = impossible;
        Preview();
        EXPECT_EQ(prevFiles.Items(0).TimesRefused, dbWritten);
        const RenameSummary s = Run();
        EXPECT_EQ(Times(dir.file("a.txt"), false).tv_sec, before.tv_sec);
        EXPECT_EQ(s.NewTimes, 0u);
        ASSERT_EQ(s.NotDone.size(), 1u);
        EXPECT_NE(s.NotDone[0].Reason.find("last-write time was not set"), std::string::npos);
    }
}

// A stop asked for on the progress display (at the first pending-message call, after nine
// records) ends the run between two records: what was done stays done and is reported; a
// chain of moves is finished first, so that no file stays under a temporary name.
TEST_F(RenamingTest, StopEndsTheRunBetweenRecordsAfterAnyChain) {
    struct Case {
        const char* what;
        bool chain;  // each record's new name is the next record's file (a -> b -> c ...)
        std::size_t done;
    } cases[] = {{"independent renames stop after nine", false, 9}, {"a chain is finished", true, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = c.chain ? "chain" : "plain";
        files.FreeAll();
        prevFiles.FreeAll();
        ui = ScriptedUserInterface{};
        options = OptionsSet{};
        options.Options = DefaultOptionsRecord();
        const auto nameOf = [](int n) { return std::string(n < 10 ? "n0" : "n") + std::to_string(n) + ".txt"; };
        for (int n = 1; n <= 25; ++n) Add(folder + "/" + nameOf(n));
        if (c.chain) {  // n01 -> n02, n02 -> n03, ... n25 -> n26
            options.Set(rfRecycleOnConflict, true);  // the names stay as given, no "#n"
            options.Set(rfEnumerate, true);
            NameAll("n");
            options.Options.Digits = 2;
            options.Options.Start = 2;
        } else {
            options.Set(rfChangeExt, true);
            options.Ext = "new";
        }
        Preview();
        ui.stopAtPendingCall = 1;
        const RenameSummary s = Run();
        EXPECT_EQ(s.Renamed, c.done);
        EXPECT_EQ(s.Cancelled, c.done < 25);
        EXPECT_EQ(s.NotDone.size(), 25 - c.done);
        for (const RenameProblem& p : s.NotDone) EXPECT_EQ(p.Reason, "The renaming was cancelled");
        const Names left = Listing(dir.file(folder));
        EXPECT_EQ(left.size(), 25u);
        for (const std::string& name : left) EXPECT_NE(name[0], '.') << name;  // nothing set aside
        for (std::size_t i = 0; i < 25; ++i)
            EXPECT_EQ(ReadWholeFile(files.Items(i).FullPath()), folder + "/" + nameOf(static_cast<int>(i) + 1));
    }
}

// A time the file system cannot hold is clamped by the kernel: reported, never counted as
// set, and the file keeps the times it had (ext4 turns year 9999 into 2446).
TEST_F(RenamingTest, TimeTheFileSystemCannotHoldIsNotCountedAsSet) {
    Add("a.txt");
    const timespec before = Times(dir.file("a.txt"), false);
    options.Options.DateSet = dbWritten;
    SYSTEMTIME far;
    far.Year = 9999, far.Month = 12, far.Day = 31;
    ASSERT_TRUE(SystemTimeToFileTime(far, options.Options.WriteTime));
    Preview();
    const RenameSummary s = Run();
    const bool held = FileTimeFromTimespec(Times(dir.file("a.txt"), false)) == prevFiles.Items(0).Written;
    EXPECT_EQ(s.NewTimes, held ? 1u : 0u);
    ASSERT_EQ(s.NotDone.size(), held ? 0u : 1u);
    if (held) return;
    EXPECT_NE(s.NotDone[0].Reason.find("cannot hold the time given; its times were kept"), std::string::npos)
        << s.NotDone[0].Reason;
    const timespec after = Times(dir.file("a.txt"), false);
    EXPECT_EQ(after.tv_sec, before.tv_sec);
    EXPECT_EQ(after.tv_nsec, before.tv_nsec);
}

}  // namespace
}  // namespace brx::test
