// Undo and redo of journaled runs of every kind, on real files.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "engine/journal/journal_history.h"
#include "engine/journal/journal_undo.h"
#include "engine/journal/journaled_renaming.h"
#include "engine/edit/name_edit_run.h"
#include "platform/file_attributes.h"
#include "platform/journal_file.h"
#include "platform/os_file_system.h"
#include "platform/whole_file.h"
#include "tests/engine/renaming_fixture.h"

namespace brx::test {
namespace {

using Snapshot = std::map<std::string, std::string>;  // path below the folder -> content

class JournalTest : public RenamingTest {
protected:
    RenameSummary RunJournaled() { return ExecuteJournaledRenaming(files, options, prevFiles, fs, ui); }
    JournalFolder Journals() const { return ReadJournalFolder(JournalDirectory()); }
    // Undoes the n-th last run.
    JournalOutcome Undo(std::size_t nth = 1) {
        const JournalFolder folder = Journals();
        EXPECT_GE(folder.Runs.size(), nth);
        return UndoRun(folder.Runs.at(nth - 1), JournalDirectory(), OsFileSystem::Instance(), ui);
    }
    static Snapshot Take(const std::string& folder) {
        Snapshot files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
            if (e.is_regular_file())
                files[e.path().string().substr(folder.size())] = ReadWholeFile(e.path().string());
        return files;
    }
    // The file's write time (seconds) and whether it is read-only.
    static std::pair<long, bool> Stamps(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
        return {static_cast<long>(st.st_mtime), (st.st_mode & S_IWUSR) == 0};
    }

    TempDir stateHome_;
    ScopedEnv stateEnv_{"XDG_STATE_HOME", stateHome_.path().c_str()};
};

// A run of the files names: with letters exchanged in their names (pairs), after plan.
struct RunCase {
    const char* what;
    std::vector<std::string> names;
    std::vector<std::pair<char, char>> pairs;
    void (*plan)(OptionsSet& options, const TempDir& dir);
};

void NoMore(OptionsSet&, const TempDir&) {}

void MoveToSub(OptionsSet& o, const TempDir& dir) {
    o.Options.Transport = tpMove;
    o.Path = dir.mkdir("sub");
}

const RunCase kRunCases[] = {
    {"plain", {"a.txt", "b.txt"}, {{'a', 'x'}, {'b', 'y'}}, NoMore},
    {"swap", {"a.txt", "b.txt"}, {{'a', 'b'}, {'b', 'a'}}, NoMore},
    {"three-cycle", {"a.txt", "b.txt", "c.txt"}, {{'a', 'b'}, {'b', 'c'}, {'c', 'a'}}, NoMore},
    {"move", {"a.txt", "b.txt"}, {}, MoveToSub},
    {"copy", {"a.txt", "b.txt"}, {},
     [](OptionsSet& o, const TempDir& dir) {
         MoveToSub(o, dir);
         o.Options.Transport = tpCopy;
     }},
    {"trash in the way", {"a.txt", "b.txt"}, {{'a', 'x'}},
     [](OptionsSet&, const TempDir& dir) { dir.write("x.txt", "in the way"); }},
    {"times and attributes", {"a.txt", "b.txt"}, {{'a', 'x'}},
     [](OptionsSet& o, const TempDir&) {
         o.Options.DateSet = dbWritten;
         o.Options.WriteTime = kFileTime1980 + 86400ULL * 365 * kFileTimeTicksPerSecond;
         o.Options.AttrMask = FILE_ATTRIBUTE_READONLY;
         o.Options.AttrValue = FILE_ATTRIBUTE_READONLY;
     }},
};

class JournalRunTest : public JournalTest, public testing::WithParamInterface<RunCase> {};

TEST_P(JournalRunTest, UndoPutsBackWhatTheRunDidAndRedoCarriesItOutAgain) {
    const RunCase& c = GetParam();
    if (!c.pairs.empty()) ExchangeLetters(c.pairs);
    options.Set(rfRecycleOnConflict, true);  // new names may stand where files of the list are
    c.plan(options, dir);
    for (const std::string& name : c.names) Add(name);
    const Snapshot before = Take(dir.path());
    const auto stampsBefore = Stamps(dir.file("a.txt"));
    Preview();
    const RenameSummary run = RunJournaled();
    ASSERT_TRUE(run.NotDone.empty()) << run.NotDone[0].Reason;
    const Snapshot after = Take(dir.path());
    ASSERT_NE(after, before);

    const JournalOutcome undone = Undo();
    EXPECT_TRUE(undone.NotDone.empty()) << undone.NotDone[0].Path << ": " << undone.NotDone[0].Reason;
    EXPECT_EQ(Take(dir.path()), before);
    EXPECT_EQ(Stamps(dir.file("a.txt")), stampsBefore);
    EXPECT_TRUE(std::string(c.what) == "copy" || InTrash().empty()) << "left in the trash";

    const JournalOutcome redone = Undo();  // the undo is the last run now
    EXPECT_TRUE(redone.NotDone.empty()) << redone.NotDone[0].Path << ": " << redone.NotDone[0].Reason;
    EXPECT_EQ(Take(dir.path()), after);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, JournalRunTest, testing::ValuesIn(kRunCases),
                         [](const testing::TestParamInfo<RunCase>& param) {
                             std::string name;
                             for (const char ch : std::string(param.param.what)) name += std::isalnum(ch) ? ch : '_';
                             return name;
                         });

// No journal is made before a run's first disk step: a run declined or changing nothing leaves
// none. When the first step comes, the whole plan is in the journal already.
TEST_F(JournalTest, TheJournalIsMadeAtTheFirstDiskStepWithTheWholePlan) {
    Add("a.txt");
    Add("b.txt");
    Add("c.txt");
    const auto journals = [] { return FilesEndingIn(JournalDirectory(), kJournalSuffix); };

    ASSERT_TRUE(BeginRunJournal(ui));  // begun, and ended before any step
    EXPECT_TRUE(journals().empty());

    ui.answers = {Answer::No};  // "Do you really want to rename the files?"
    EXPECT_FALSE(RenameFromEditedNames(files, 0, {"x", "y", "z"}, fs, ui, [&] { return BeginRunJournal(ui); }).Started);
    EXPECT_TRUE(journals().empty());

    Preview();  // every name stays
    ASSERT_TRUE(RunJournaled().NotDone.empty());
    EXPECT_TRUE(journals().empty());

    ExchangeLetters({{'a', 'x'}, {'b', 'y'}, {'c', 'z'}});
    prevFiles.FreeAll();
    Preview();
    std::string atFirstStep;
    fs.BeforeCall(FaultyFileSystem::Op::Move, 1, [&] {
        const std::vector<std::string> made = journals();
        if (made.size() == 1) atFirstStep = ReadWholeFile(JournalDirectory() + "/" + made[0]);
    });
    ASSERT_TRUE(RunJournaled().NotDone.empty());
    std::size_t planned = 0;
    for (std::size_t at = 0; (at = atFirstStep.find("\nP\t", at)) != std::string::npos; ++at) ++planned;
    EXPECT_EQ(planned, 3u) << atFirstStep;
    EXPECT_NE(atFirstStep.find("\nD\t"), std::string::npos) << atFirstStep;
}

// Files changed, renamed again, or whose old name is taken again are left alone and reported.
TEST_F(JournalTest, UndoSkipsWhatChangedSinceAndNeverReplaces) {
    Add("a.txt");
    Add("b.txt");
    Add("c.txt");
    ExchangeLetters({{'a', 'x'}, {'b', 'y'}, {'c', 'z'}});
    Preview();
    ASSERT_TRUE(RunJournaled().NotDone.empty());
    usleep(20'000);  // past the coarse clock of change times
    { std::ofstream(dir.file("x.txt"), std::ios::app) << " changed"; }
    ASSERT_EQ(std::rename(dir.file("y.txt").c_str(), dir.file("w.txt").c_str()), 0);
    dir.write("c.txt", "a new c");

    const JournalOutcome undone = Undo();
    std::map<std::string, std::string> reasons;
    for (const RenameProblem& p : undone.NotDone) reasons[p.Path.substr(dir.path().size() + 1)] = p.Reason;
    EXPECT_EQ(reasons["x.txt"], "It was changed after the renaming");
    EXPECT_EQ(reasons["y.txt"], "It is no longer where the renaming left it");
    EXPECT_NE(reasons["z.txt"].find("It was not put back as \"" + dir.file("c.txt") + "\""), std::string::npos)
        << reasons["z.txt"];
    EXPECT_EQ(reasons.size(), 3u);
    EXPECT_EQ(Listing(dir.path()), (Names{"c.txt", "w.txt", "x.txt", "z.txt"}));
    EXPECT_EQ(Content("c.txt"), "a new c");
    EXPECT_EQ(Content("z.txt"), "c.txt");
}

TEST_F(JournalTest, ACrossFileSystemMoveIsUndone) {
    TempDir other("/dev/shm");
    struct stat here {}, there {};
    ASSERT_EQ(stat(dir.path().c_str(), &here), 0);
    ASSERT_EQ(stat(other.path().c_str(), &there), 0);
    if (here.st_dev == there.st_dev) GTEST_SKIP() << "/dev/shm is on the file system of " << dir.path();
    Add("a.txt");
    options.Options.Transport = tpMove;
    options.Path = other.path();
    Preview();
    ASSERT_TRUE(RunJournaled().NotDone.empty());
    EXPECT_EQ(Listing(other.path()), Names{"a.txt"});
    EXPECT_TRUE(Undo().NotDone.empty());
    EXPECT_EQ(Listing(dir.path()), Names{"a.txt"});
    EXPECT_EQ(Content("a.txt"), "a.txt");
    EXPECT_TRUE(Listing(other.path()).empty());
}

// A journal that cannot be read is told and kept aside; a torn last line does not count;
// only the last runs are kept.
TEST_F(JournalTest, JournalFolderKeepsTheLastRunsAndSetsDamagedJournalsAside) {
    const std::string folder = JournalDirectory();
    ASSERT_FALSE(folder.empty());
    Add("a.txt");
    for (std::size_t i = 0; i < kJournalsKept + 3; ++i) {
        NameAll(i % 2 ? "a" : "x");
        prevFiles.FreeAll();
        Preview();
        ASSERT_TRUE(RunJournaled().NotDone.empty());
    }
    EXPECT_EQ(Journals().Runs.size(), kJournalsKept);

    const std::string torn = folder + "/00000000000000000001-1.journal";
    const std::string damaged = folder + "/00000000000000000002-1.journal";
    std::ofstream(torn) << "brixtol-journal\t1\trun\t5\nD\t/\t1\nP\t0\t/a\t/b\t0\nM\t0\tb\t/b";
    std::ofstream(damaged) << "brixtol-journal\t1\trun\t5\nQ\t0\n";
    const JournalFolder read = Journals();
    ASSERT_EQ(read.Unreadable.size(), 1u);
    EXPECT_NE(read.Unreadable[0].find(damaged), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(damaged + ".unreadable"));
    EXPECT_FALSE(std::filesystem::exists(damaged));
    ASSERT_EQ(read.Runs.back().Path, torn);
    EXPECT_FALSE(read.Runs.back().Complete);
    EXPECT_EQ(read.Runs.back().Records.size(), 1u);  // the torn move is not there
}

// The start-up looks only for runs cut short and the history reads no records, so that fifty
// journals of big runs do not slow every start; what each reading returns stays that of the
// whole reading.
TEST_F(JournalTest, ReadingsOfTheJournalFolderAgreeWithTheWholeReading) {
    const std::string folder = JournalDirectory();
    ASSERT_FALSE(folder.empty());
    for (int i = 0; i < 80; ++i) Add("a_file_with_a_name_long_enough_to_fill_the_journal_" + std::to_string(i) + ".txt");
    ExchangeLetters({{'a', 'z'}});
    Preview();
    ASSERT_TRUE(RunJournaled().NotDone.empty());
    EXPECT_EQ(fs.MovesInFolder(), 80);  // journaled, the renames still go relative to the folder held open
    const std::string torn = folder + "/00000000000000000001-1.journal";
    const std::string longLast = folder + "/00000000000000000002-1.journal";
    std::ofstream(torn) << "brixtol-journal\t1\trun\t5\nD\t/\t1\nP\t0\t/a\t/b\t0\nM\t0\tb\t/b";
    std::ofstream(longLast) << "brixtol-journal\t1\trun\t6\nD\t/\t1\nP\t0\t/a\t/" << std::string(5000, 'b') << "\t0\n";

    const JournalFolder whole = Journals();
    ASSERT_EQ(whole.Runs.size(), 3u);
    const JournalRun& run = whole.Runs.front();
    ASSERT_TRUE(run.Complete);
    ASSERT_GT(std::filesystem::file_size(run.Path), 4096u);

    const JournalFolder cutShort = ReadJournalFolder(folder, JournalReading::CutShort);
    ASSERT_EQ(cutShort.Runs.size(), 2u);
    EXPECT_EQ(cutShort.Runs[0].Path, longLast);
    EXPECT_EQ(cutShort.Runs[1].Path, torn);
    for (const JournalRun& r : cutShort.Runs) {  // known by their heads; the records are read when they are treated
        EXPECT_TRUE(r.Summary && !r.Complete && r.Records.empty());
        std::string why;
        const std::optional<JournalRun> read = WithRecords(r, why);
        ASSERT_TRUE(read) << why;
        EXPECT_EQ(read->Records.size(), 1u);
    }

    const JournalFolder summaries = ReadJournalFolder(folder, JournalReading::Summaries);
    ASSERT_EQ(summaries.Runs.size(), 3u);
    const JournalRun& summary = summaries.Runs.front();
    EXPECT_TRUE(summary.Summary && summary.Complete && summary.Records.empty());
    EXPECT_EQ(summary.Files, run.Files);
    EXPECT_EQ(summary.Folder, run.Folder);
    EXPECT_EQ(summary.How, run.How);
    EXPECT_FALSE(summaries.Runs[2].Complete);
    std::string why;
    const std::optional<JournalRun> loaded = WithRecords(summary, why);
    ASSERT_TRUE(loaded) << why;
    ASSERT_EQ(loaded->Records.size(), run.Records.size());
    for (std::size_t r = 0; r < run.Records.size(); ++r) EXPECT_EQ(loaded->Records[r].To, run.Records[r].To);
    EXPECT_TRUE(summaries.Unreadable.empty() && cutShort.Unreadable.empty());
}

}  // namespace
}  // namespace brx::test
