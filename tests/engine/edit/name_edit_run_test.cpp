// Renaming from edited names, on real files in a temporary folder.
#include "engine/edit/name_edit_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/move_test_hook.h"
#include "tests/engine/renaming_fixture.h"

namespace brx::test {
namespace {

const std::string kConfirm = "Do you really want to rename the files?";
const std::string kMoreLines =
    "The number of edited filenames are greater than the\r\nnumber of files in the file list. Rename anyway?";
const std::string kFewerLines =
    "The number of edited filenames are smaller than the\r\nnumber of files in the file list. Rename anyway?";

// Each file holds its own first name, to follow contents through swaps.
class NameEditRunTest : public RenamingTest {
protected:
    NameEditRunTest() { ui.fallback = Answer::Yes; }

    NameEditResult Edit(const Names& lines, std::uint8_t parts = epNameExt) {
        return RenameFromEditedNames(files, parts, lines, fs, ui);
    }
    Names EntryNames() const {
        Names names;
        for (std::size_t i = 0; i < files.Count(); ++i) names.push_back(EntryName(i));
        return names;
    }
    Names OnDisk() const { return Listing(dir.path()); }
    Names Captions() const {
        Names captions;
        for (const auto& q : ui.questions) captions.push_back(q.caption);
        return captions;
    }
};

TEST_F(NameEditRunTest, UnchangedTextAsksOnlyTheConfirmationAndRenamesNothing) {
    for (const char* name : {"a.txt", "b.txt", "c"}) Add(name);
    const NameEditResult r = Edit({"a.txt", "b.txt", "c"});
    EXPECT_TRUE(r.Started);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].caption, "Confirmation");
    EXPECT_EQ(ui.questions[0].text, kConfirm);
    EXPECT_EQ(ui.questions[0].buttons, Buttons::YesNo);
    EXPECT_EQ(r.Summary.Renamed, 0u);
    EXPECT_TRUE(r.Summary.NotDone.empty());
    EXPECT_EQ(OnDisk(), (Names{"a.txt", "b.txt", "c"}));
}

TEST_F(NameEditRunTest, NoToTheConfirmationChangesNothing) {
    Add("a.txt");
    ui.answers = {Answer::No};
    const NameEditResult r = Edit({"z.txt"});
    EXPECT_FALSE(r.Started);
    EXPECT_EQ(OnDisk(), Names{"a.txt"});
}

// Swaps, cycles and chains carry every content to its new name through temporary names:
// nothing goes to the recycle bin and nobody is asked about a file in the way.
struct MoveCase {
    const char* what;
    Names files, lines;
};
class NameEditMoves : public NameEditRunTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(NameEditMoves, KeepEveryContentUnderItsNewName) {
    const MoveCase& c = GetParam();
    for (const std::string& name : c.files) Add(name);
    const NameEditResult r = Edit(c.lines);
    EXPECT_EQ(Captions(), Names{"Confirmation"});
    EXPECT_TRUE(r.Summary.NotDone.empty()) << r.Summary.NotDone[0].Reason;
    EXPECT_EQ(r.Summary.Renamed, c.files.size());
    for (std::size_t i = 0; i < c.files.size(); ++i) EXPECT_EQ(Content(c.lines[i]), c.files[i]) << c.lines[i];
    Names expected = c.lines;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(OnDisk(), expected);  // no temporary name left behind
    EXPECT_EQ(InTrash(), Names{});
    EXPECT_EQ(EntryNames(), c.lines);
    EXPECT_EQ(r.Lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    NameEditRun, NameEditMoves,
    testing::Values(MoveCase{"swap", {"a.txt", "b.txt"}, {"b.txt", "a.txt"}},
                    MoveCase{"three_cycle", {"a.txt", "b.txt", "c.txt"}, {"b.txt", "c.txt", "a.txt"}},
                    MoveCase{"chain", {"a.txt", "b.txt", "c.txt"}, {"b.txt", "c.txt", "d.txt"}},
                    MoveCase{"chain_listed_backwards", {"c.txt", "b.txt", "a.txt"}, {"d.txt", "c.txt", "b.txt"}},
                    MoveCase{"case_only", {"readme.txt"}, {"README.TXT"}}),
    [](const testing::TestParamInfo<MoveCase>& param) { return std::string(param.param.what); });

// A swap whose lines spell the paths otherwise than the list does is still the same swap:
// each file in the way is the other file of the run, set aside, never sent to the recycle
// bin after an "overwrite?" question.
TEST_F(NameEditRunTest, ASwapSpelledAnotherWayIsStillASwap) {
    Add("a.txt");
    Add("b.txt");
    const TempDir elsewhere;
    const std::string link = elsewhere.file("link");
    ASSERT_EQ(symlink(dir.path().c_str(), link.c_str()), 0);
    const struct {
        const char* what;
        std::string folder;
    } spellings[] = {{"a dot", dir.path() + "/."}, {"a doubled slash", dir.path() + "/"}, {"a symlinked folder", link}};
    for (const auto& spelling : spellings) {
        SCOPED_TRACE(spelling.what);
        ui.questions.clear();
        const Names before = {Content("a.txt"), Content("b.txt")}, names = EntryNames();
        const NameEditResult r = Edit({spelling.folder + "/" + names[1], spelling.folder + "/" + names[0]}, epPathNameExt);
        EXPECT_EQ(Captions(), Names{"Confirmation"});
        EXPECT_TRUE(r.Summary.NotDone.empty()) << r.Summary.NotDone[0].Reason;
        EXPECT_EQ(InTrash(), Names{});
        EXPECT_EQ(Content("a.txt"), before[1]);
        EXPECT_EQ(Content("b.txt"), before[0]);
        EXPECT_EQ(OnDisk(), (Names{"a.txt", "b.txt"}));
        EXPECT_EQ(EntryNames(), (Names{names[1], names[0]}));
    }
}

// A file in the way that is a hard link of a file this run renames is that file under
// another name: it is never offered for overwriting, and every content stays.
TEST_F(NameEditRunTest, AHardLinkOfAFileOfTheRunIsNeverOverwritten) {
    Add("a.txt");
    Add("b.txt");
    ASSERT_EQ(link(dir.file("b.txt").c_str(), dir.file("h.txt").c_str()), 0);
    const NameEditResult r = Edit({"h.txt", "a.txt"});
    EXPECT_EQ(Captions(), Names{"Confirmation"});
    EXPECT_EQ(InTrash(), Names{});
    EXPECT_EQ(OnDisk(), (Names{"a.txt", "b.txt", "h.txt"}));
    EXPECT_EQ(Content("a.txt"), "a.txt");
    EXPECT_EQ(Content("h.txt"), "b.txt");
    ASSERT_EQ(r.Summary.NotDone.size(), 2u);
    for (const auto& notDone : r.Summary.NotDone)
        EXPECT_NE(notDone.Reason.find("is a file of this renaming"), std::string::npos) << notDone.Reason;
}

// A move to another file system whose source another program saved anew meanwhile keeps
// that source: it is listed once, as not done, and not counted as moved.
TEST_F(NameEditRunTest, AMoveThatHadToKeepItsChangedSourceIsNotCountedAsMoved) {
    char pattern[] = "/dev/shm/brx-edit-XXXXXX";
    struct stat here {}, shm {};
    if (stat(dir.path().c_str(), &here) != 0 || stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev ||
        !mkdtemp(pattern))
        GTEST_SKIP() << "no second file system";
    const std::string target = pattern;
    Add("a.txt");
    test_hooks::SetBeforeSourceRemoval([](const std::string& source) { std::ofstream(source) << "version 2"; });
    const NameEditResult r = Edit({target + "/a.txt"}, epPathNameExt);
    test_hooks::SetBeforeSourceRemoval({});
    EXPECT_EQ(Content("a.txt"), "version 2");
    EXPECT_EQ(ReadWholeFile(target + "/a.txt"), "a.txt");
    std::filesystem::remove_all(target);
    EXPECT_EQ(r.Summary.Moved, 0u);
    EXPECT_EQ(r.Summary.Renamed, 0u);
    ASSERT_EQ(r.Summary.NotDone.size(), 1u);
    EXPECT_NE(r.Summary.NotDone[0].Reason.find("both are kept"), std::string::npos) << r.Summary.NotDone[0].Reason;
}

TEST_F(NameEditRunTest, RenamedEntriesAreMadeAnewInTheirPlace) {
    Add("a.txt");
    Add("b.txt");
    dir.mkdir("sub");
    const NameEditResult r = Edit({dir.file("sub/a"), dir.file("c")}, epPathName);
    EXPECT_EQ(r.Summary.Moved, 1u);
    EXPECT_EQ(r.Summary.Renamed, 1u);
    ASSERT_EQ(files.Count(), 2u);
    EXPECT_EQ(files.Items(0).FullPath(), dir.file("sub/a.txt"));
    EXPECT_EQ(files.Items(1).FullPath(), dir.file("c.txt"));
    EXPECT_EQ(Content("sub/a.txt"), "a.txt");
    EXPECT_EQ(files.Items(0).Size, 5u);
}

TEST_F(NameEditRunTest, NameOnlyLinesKeepTheExtensionAndAddNoDot) {
    Add("photo.jpg");
    Add("notes");
    const NameEditResult r = Edit({"Rome", "todo"}, epName);
    EXPECT_EQ(OnDisk(), (Names{"Rome.jpg", "todo"}));
    EXPECT_EQ(EntryNames(), (Names{"Rome.jpg", "todo"}));
    EXPECT_EQ(r.Summary.Renamed, 2u);
}

// A line that names no file, or would move the file where only its name is edited, is
// refused and reported; the file keeps its name and its line, and the others go on.
TEST_F(NameEditRunTest, LinesThatNameNoFileAreRefusedAndReported) {
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}) Add(name);
    dir.mkdir("sub");
    const Names lines{"sub/a.txt", "", ".", "..", "E.txt"};
    const NameEditResult r = Edit(lines);
    EXPECT_EQ(OnDisk(), (Names{"E.txt", "a.txt", "b.txt", "c.txt", "d.txt", "sub"}));
    EXPECT_EQ(Listing(dir.file("sub")), Names{});
    ASSERT_EQ(r.Summary.NotDone.size(), 4u);
    EXPECT_EQ(r.Summary.NotDone[0].Path, dir.file("a.txt"));
    EXPECT_NE(r.Summary.NotDone[0].Reason.find("\"/\""), std::string::npos) << r.Summary.NotDone[0].Reason;
    EXPECT_EQ(EntryNames(), (Names{"a.txt", "b.txt", "c.txt", "d.txt", "E.txt"}));
    EXPECT_EQ(r.Lines, lines);
}

// Two failing renames in a row (no file in the way): both files leave the list, both lines
// leave the text, each is reported, and the pair after them is still renamed.
TEST_F(NameEditRunTest, FailedRenamesLeaveTheListAndAreReported) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) Add(name);
    ASSERT_TRUE(std::filesystem::remove(dir.file("a.txt")));  // vanished since it was listed
    const NameEditResult r =
        Edit({dir.file("x.txt"), dir.file("missing/y.txt"), dir.file("z.txt")}, epPathNameExt);
    EXPECT_EQ(OnDisk(), (Names{"b.txt", "z.txt"}));
    EXPECT_EQ(EntryNames(), Names{"z.txt"});
    EXPECT_EQ(r.Lines, Names{dir.file("z.txt")});
    ASSERT_EQ(r.Summary.NotDone.size(), 2u);
    EXPECT_EQ(r.Summary.NotDone[0].Path, dir.file("a.txt"));
    EXPECT_EQ(r.Summary.NotDone[1].Path, dir.file("b.txt"));
    EXPECT_EQ(Content("z.txt"), "c.txt");
    EXPECT_EQ(Captions(), Names{"Confirmation"});
}

TEST_F(NameEditRunTest, YesToOverwriteSendsTheFileInTheWayToTheTrash) {
    Add("a.txt");
    dir.write("x.txt", "in the way");
    const NameEditResult r = Edit({"x.txt"});
    ASSERT_EQ(Captions(), (Names{"Confirmation", "The file already exists!"}));
    EXPECT_EQ(ui.questions[1].text, "Do you wish to overwrite " + dir.file("x.txt"));
    EXPECT_EQ(ui.questions[1].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(InTrash(), Names{"x.txt"});
    EXPECT_EQ(Content("x.txt"), "a.txt");
    EXPECT_EQ(EntryNames(), Names{"x.txt"});
    EXPECT_EQ(r.Summary.Recycled, 1u);
    EXPECT_TRUE(r.Summary.NotDone.empty());
}

// "Yes" to overwrite, but one of its two steps fails: a.txt keeps its name and its entry,
// and the run says which step failed.
TEST_F(NameEditRunTest, OverwriteWithAFailedStepKeepsTheFileAndSaysWhich) {
    Add("a.txt");
    dir.write("x.txt", "in the way");
    fs.FailCall(FaultyFileSystem::Op::Move, 2, EIO);  // the move after the trash
    NameEditResult r = Edit({"x.txt"});
    EXPECT_EQ(InTrash(), Names{"x.txt"});
    ASSERT_EQ(r.Summary.NotDone.size(), 1u);
    EXPECT_NE(r.Summary.NotDone[0].Reason.find("went to the Recycle Bin, but"), std::string::npos);

    dir.write("x.txt", "in the way again");
    fs.FailCall(FaultyFileSystem::Op::Trash, 2, EACCES);  // the trash of this second run
    r = Edit({"x.txt"});
    EXPECT_EQ(Content("x.txt"), "in the way again");
    ASSERT_EQ(r.Summary.NotDone.size(), 1u);
    EXPECT_NE(r.Summary.NotDone[0].Reason.find("could not be moved to the Recycle Bin"), std::string::npos);
    EXPECT_EQ(Content("a.txt"), "a.txt");
    EXPECT_EQ(EntryNames(), Names{"a.txt"});
}

TEST_F(NameEditRunTest, NoToOverwriteLeavesThePairAndGoesOn) {
    Add("a.txt");
    Add("b.txt");
    dir.write("x.txt", "in the way");
    ui.answers = {Answer::Yes, Answer::No};
    const NameEditResult r = Edit({"x.txt", "y.txt"});
    EXPECT_EQ(OnDisk(), (Names{"a.txt", "x.txt", "y.txt"}));
    EXPECT_EQ(Content("x.txt"), "in the way");
    EXPECT_EQ(EntryNames(), (Names{"a.txt", "y.txt"}));
    ASSERT_EQ(r.Summary.NotDone.size(), 1u);
    EXPECT_FALSE(r.Summary.Cancelled);
}

// Cancel at the overwrite question: earlier renames stay done, later ones undone, and the
// text keeps its lines. A file already set aside for a swap whose own name is taken by now
// completes the swap rather than staying hidden under a temporary name.
TEST_F(NameEditRunTest, CancelAtTheOverwriteQuestionStopsWithEarlierRenamesDone) {
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) Add(name);
    dir.write("x.txt", "in the way");
    ui.answers = {Answer::Yes, Answer::Cancel};
    // a -> e; b -> d while d -> b (d is set aside for b); c -> x, where a stranger stands.
    const Names lines{"e.txt", "d.txt", "x.txt", "b.txt"};
    const NameEditResult r = Edit(lines);
    EXPECT_TRUE(r.Summary.Cancelled);
    EXPECT_EQ(OnDisk(), (Names{"b.txt", "c.txt", "d.txt", "e.txt", "x.txt"}));
    EXPECT_EQ(Content("d.txt"), "b.txt");
    EXPECT_EQ(Content("b.txt"), "d.txt");
    EXPECT_EQ(Content("c.txt"), "c.txt");
    EXPECT_EQ(Content("x.txt"), "in the way");
    EXPECT_EQ(EntryNames(), (Names{"e.txt", "d.txt", "c.txt", "b.txt"}));
    EXPECT_EQ(r.Lines, lines);
    ASSERT_EQ(r.Summary.NotDone.size(), 1u);
    EXPECT_EQ(r.Summary.NotDone[0].Path, dir.file("c.txt"));
}

TEST_F(NameEditRunTest, TwoLinesWithOneNewNameNeverTrashTheFirstFile) {
    Add("a.txt");
    Add("b.txt");
    const NameEditResult r = Edit({"x.txt", "x.txt"});
    EXPECT_EQ(Content("x.txt"), "a.txt");
    EXPECT_EQ(Content("b.txt"), "b.txt");
    EXPECT_EQ(InTrash(), Names{});
    EXPECT_EQ(Captions(), Names{"Confirmation"});
    ASSERT_EQ(r.Summary.NotDone.size(), 1u);
    EXPECT_EQ(r.Summary.NotDone[0].Path, dir.file("b.txt"));
}

TEST_F(NameEditRunTest, MoreOrFewerLinesThanFilesAreWarnedAbout) {
    Add("a.txt");
    Add("b.txt");
    {
        SCOPED_TRACE("one line more, OK: the last line is ignored");
        ui.answers = {Answer::Yes, Answer::Ok};
        const NameEditResult r = Edit({"c.txt", "d.txt", "e.txt"});
        ASSERT_EQ(ui.questions.size(), 2u);
        EXPECT_EQ(ui.questions[1].caption, "Warning");
        EXPECT_EQ(ui.questions[1].text, kMoreLines);
        EXPECT_EQ(ui.questions[1].buttons, Buttons::OkCancel);
        EXPECT_EQ(ui.questions[1].icon, Icon::Exclamation);
        EXPECT_EQ(OnDisk(), (Names{"c.txt", "d.txt"}));
        EXPECT_EQ(r.Lines.size(), 3u);
    }
    ui.questions.clear();
    {
        SCOPED_TRACE("one line fewer, OK: the last file is left alone");
        ui.answers = {Answer::Yes, Answer::Ok};
        (void)Edit({"a.txt"});
        ASSERT_EQ(ui.questions.size(), 2u);
        EXPECT_EQ(ui.questions[1].text, kFewerLines);
        EXPECT_EQ(OnDisk(), (Names{"a.txt", "d.txt"}));
    }
    ui.questions.clear();
    {
        SCOPED_TRACE("Cancel at the warning: nothing");
        ui.answers = {Answer::Yes, Answer::Cancel};
        const NameEditResult r = Edit({"x.txt", "y.txt", "z.txt"});
        EXPECT_FALSE(r.Started);
        EXPECT_EQ(OnDisk(), (Names{"a.txt", "d.txt"}));
    }
}

// A stop on the progress display (after nine files) ends the run between two files, not inside
// a swap: a pair swapped across the ninth file is finished, the rest stays as it was.
TEST_F(NameEditRunTest, StopEndsTheRunBetweenFilesAfterAnySwap) {
    Names lines;
    for (int n = 0; n < 20; ++n) {
        Add("f" + std::to_string(n) + ".txt");
        lines.push_back("g" + std::to_string(n) + ".txt");
    }
    lines[8] = "f9.txt";  // f8 -> f9 and f9 -> f8: f9 is set aside for its record
    lines[9] = "f8.txt";
    ui.stopAtPendingCall = 1;
    const NameEditResult r = Edit(lines);
    EXPECT_TRUE(r.Summary.Cancelled);
    EXPECT_EQ(r.Summary.Renamed, 10u);
    EXPECT_EQ(r.Summary.NotDone.size(), 10u);
    EXPECT_EQ(Content("f9.txt"), "f8.txt");
    EXPECT_EQ(Content("f8.txt"), "f9.txt");
    for (const std::string& name : OnDisk()) EXPECT_NE(name[0], '.') << name;
    EXPECT_EQ(Content("f10.txt"), "f10.txt");
    EXPECT_EQ(Content("g7.txt"), "f7.txt");
}

}  // namespace
}  // namespace brx::test
