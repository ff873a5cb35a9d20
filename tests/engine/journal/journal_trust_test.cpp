// Journals are carried out only when they can be trusted: their folder and files are the
// user's own and nobody else's to write, every step lies in the folders its run named, and
// no step acts through a symbolic link that stands at a journaled path now.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/journal/journal_history.h"
#include "engine/journal/journal_undo.h"
#include "engine/journal/journaled_renaming.h"
#include "engine/journal/run_journal.h"
#include "platform/file_attributes.h"
#include "platform/journal_file.h"
#include "platform/os_file_system.h"
#include "tests/engine/renaming_fixture.h"

namespace brx::test {
namespace {

class JournalTrustTest : public RenamingTest {
protected:
    // One complete run renaming a.txt to x.txt in dir; the path of its journal.
    std::string RenameOnce() {
        Add("a.txt");
        NameAll("x");
        Preview();
        EXPECT_TRUE(ExecuteJournaledRenaming(files, options, prevFiles, fs, ui).NotDone.empty());
        const JournalFolder folder = ReadJournalFolder(JournalDirectory());
        EXPECT_EQ(folder.Runs.size(), 1u);
        return folder.Runs.empty() ? std::string() : folder.Runs.front().Path;
    }
    static std::string Text(const std::string& path) { return ReadWholeFile(path); }
    static void Rewrite(const std::string& path, const std::string& text) {
        std::filesystem::remove(path);
        std::ofstream(path) << text;
        chmod(path.c_str(), 0600);
    }
    static void Replace(std::string& text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " in " << text;
        text.replace(at, from.size(), to);
    }
    JournalOutcome UndoNewest() {
        const JournalFolder folder = ReadJournalFolder(JournalDirectory());
        EXPECT_FALSE(folder.Runs.empty());
        return UndoRun(folder.Runs.front(), JournalDirectory(), OsFileSystem::Instance(), ui);
    }
    static std::string Reasons(const JournalOutcome& outcome) {
        std::string text;
        for (const RenameProblem& p : outcome.NotDone) text += p.Path + ": " + p.Reason + "\n";
        return text;
    }

    TempDir stateHome_;
    ScopedEnv stateEnv_{"XDG_STATE_HOME", stateHome_.path().c_str()};
};

uid_t NobodyUid() {
    const passwd* nobody = getpwnam("nobody");
    return nobody ? nobody->pw_uid : 0;
}

// What makes a journal or its folder untrustworthy; each leaves nothing read and the journal
// where it is, with a message saying why.
struct LooseCase {
    const char* what;
    const char* told;
    bool needsRoot;
    void (*loosen)(const std::string& journal, const std::string& folder);
};

const LooseCase kLooseCases[] = {
    {"group can write the journal", "others can write it", false,
     [](const std::string& j, const std::string&) { chmod(j.c_str(), 0620); }},
    {"others can write the folder", "others can write in the journal folder", false,
     [](const std::string&, const std::string& f) { chmod(f.c_str(), 0777); }},
    {"the journal is a link", "it is a symbolic link", false,
     [](const std::string& j, const std::string& f) {
         std::filesystem::rename(j, f + "/../elsewhere");
         std::filesystem::create_symlink(f + "/../elsewhere", j);
     }},
    {"the folder is a link", "is a symbolic link", false,
     [](const std::string&, const std::string& f) {
         std::filesystem::rename(f, f + ".real");
         std::filesystem::create_directory_symlink(f + ".real", f);
     }},
    {"another user wrote the journal", "belongs to another user", true,
     [](const std::string& j, const std::string&) { ASSERT_EQ(chown(j.c_str(), NobodyUid(), 0), 0); }},
    {"another user owns the folder", "belongs to another user", true,
     [](const std::string&, const std::string& f) { ASSERT_EQ(chown(f.c_str(), NobodyUid(), 0), 0); }},
};

class LooseJournalTest : public JournalTrustTest, public testing::WithParamInterface<LooseCase> {};

TEST_P(LooseJournalTest, IsNeitherReadNorUndoneNorWrittenTo) {
    const LooseCase& c = GetParam();
    if (c.needsRoot && (geteuid() != 0 || NobodyUid() == 0)) GTEST_SKIP() << "needs root and the user nobody";
    const std::string journal = RenameOnce();
    const std::string folder = JournalDirectory();
    const std::string before = Text(journal);
    c.loosen(journal, folder);

    for (const JournalReading reading : {JournalReading::Whole, JournalReading::Summaries, JournalReading::CutShort}) {
        const JournalFolder read = ReadJournalFolder(folder, reading);
        EXPECT_TRUE(read.Runs.empty());
        ASSERT_EQ(read.Unreadable.size(), 1u);
        EXPECT_NE(read.Unreadable[0].find(c.told), std::string::npos) << read.Unreadable[0];
    }
    EXPECT_EQ(Text(journal), before);  // left where it was, as it was
    EXPECT_EQ(Listing(dir.path()), (Names{"x.txt"}));
    // No new run writes its journal there either.
    std::string why;
    if (std::string(c.what).find("folder") != std::string::npos) {
        EXPECT_FALSE(RunJournal::Begin(folder, "run", why));
        EXPECT_NE(why.find(c.told), std::string::npos) << why;
    }
}

INSTANTIATE_TEST_SUITE_P(Each, LooseJournalTest, testing::ValuesIn(kLooseCases),
                         [](const testing::TestParamInfo<LooseCase>& param) {
                             std::string name;
                             for (const char ch : std::string(param.param.what)) name += std::isalnum(ch) ? ch : '_';
                             return name;
                         });

// A journal written by another user who could write it: run as nobody, a program makes a
// journal into a folder that nobody may write; root's reading refuses it.
TEST_F(JournalTrustTest, AJournalAnotherUserWroteIsRefused) {
    if (geteuid() != 0 || NobodyUid() == 0) GTEST_SKIP() << "needs root and the user nobody";
    const std::string journal = RenameOnce();
    const std::string folder = JournalDirectory();
    std::string text = Text(journal);
    std::filesystem::remove(journal);
    // For the while the other user writes, others may pass the folders and add files.
    chmod(stateHome_.path().c_str(), 0711);
    chmod((stateHome_.path() + "/brixtol").c_str(), 0711);
    chmod(folder.c_str(), 0733);
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(NobodyUid()) != 0) _exit(2);
        std::ofstream(journal) << text;
        _exit(chmod(journal.c_str(), 0600) == 0 ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    chmod(folder.c_str(), 0700);
    const JournalFolder read = ReadJournalFolder(folder);
    EXPECT_TRUE(read.Runs.empty());
    ASSERT_EQ(read.Unreadable.size(), 1u);
    EXPECT_NE(read.Unreadable[0].find("belongs to another user"), std::string::npos) << read.Unreadable[0];
    EXPECT_EQ(Listing(dir.path()), (Names{"x.txt"}));
}

// A journal of the user's own whose steps reach outside what its run worked on: nothing of
// the run is undone, and the message says which path.
struct StrayCase {
    const char* what;
    void (*tamper)(std::string& journal, const std::string& dir, const std::string& elsewhere);
    const char* told;
};

const StrayCase kStrayCases[] = {
    {"a planned step into another folder",
     [](std::string& j, const std::string& d, const std::string& e) {
         const std::size_t at = j.find("\t" + d + "/x.txt");
         j.replace(at, d.size() + 7, "\t" + e + "/x.txt");
     },
     "outside the folders"},
    {"a path with ..",
     [](std::string& j, const std::string& d, const std::string&) {
         const std::size_t at = j.find("\t" + d + "/x.txt");
         j.replace(at, d.size() + 7, "\t" + d + "/../x.txt");
     },
     "no plain absolute path"},
    {"a move written after the plan",
     [](std::string& j, const std::string& d, const std::string& e) {
         j.insert(j.rfind("E\t"), "M\t0\ta\t" + e + "/secret\t" + d + "/stolen\n");
     },
     "outside the folders"},
    {"a file said to be in the trash elsewhere",
     [](std::string& j, const std::string& d, const std::string& e) {
         j.insert(j.rfind("E\t"), "T\t0\ta\t" + d + "/x.txt\nt\t0\ta\t" + d + "/x.txt\t" + e + "/files/x.txt\n");
     },
     "outside the folders"},
};

class StrayJournalTest : public JournalTrustTest, public testing::WithParamInterface<StrayCase> {};

TEST_P(StrayJournalTest, StopsTheUndoOfItsRun) {
    const std::string journal = RenameOnce();
    TempDir elsewhere;
    elsewhere.write("secret", "private");
    std::string text = Text(journal);
    GetParam().tamper(text, dir.path(), elsewhere.path());
    Rewrite(journal, text);

    const JournalOutcome outcome = UndoNewest();
    EXPECT_EQ(outcome.Done, 0u);
    ASSERT_EQ(outcome.NotDone.size(), 1u);
    EXPECT_NE(outcome.NotDone[0].Reason.find(GetParam().told), std::string::npos) << Reasons(outcome);
    EXPECT_EQ(Listing(dir.path()), (Names{"x.txt"}));
    EXPECT_EQ(Listing(elsewhere.path()), (Names{"secret"}));
    EXPECT_EQ(ReadJournalFolder(JournalDirectory()).Runs.size(), 1u);  // no undo run was started
}

INSTANTIATE_TEST_SUITE_P(Each, StrayJournalTest, testing::ValuesIn(kStrayCases),
                         [](const testing::TestParamInfo<StrayCase>& param) {
                             std::string name;
                             for (const char ch : std::string(param.param.what)) name += std::isalnum(ch) ? ch : '_';
                             return name;
                         });

// An undo cut short names the journal of the run it undid, which finishing it reads and
// marks: one outside the journal folder, or a link there, is neither read nor marked.
struct UndoneJournalCase {
    const char* what;
    // Where the undo's journal says the run it undid is, given the journal folder and another
    // folder holding a copy of that run's journal (cut short) as "run.journal".
    std::string (*named)(const std::string& journals, const std::string& elsewhere);
    const char* told;
};

const UndoneJournalCase kUndoneJournalCases[] = {
    {"a journal in another folder", [](const std::string&, const std::string& e) { return e + "/run.journal"; },
     "not a journal of the journal folder"},
    {"a link in the journal folder",
     [](const std::string& j, const std::string& e) {
         std::filesystem::create_symlink(e + "/run.journal", j + "/1-1.journal");
         return j + "/1-1.journal";
     },
     "cannot be read"},
    {"a path through ..",
     [](const std::string& j, const std::string& e) {
         return j + "/../" + std::filesystem::path(j).filename().string() + "/../../" +
                std::filesystem::relative(e, std::filesystem::path(j).parent_path().parent_path()).string() +
                "/run.journal";
     },
     "not a journal of the journal folder"},
    {"a file that is no journal", [](const std::string& j, const std::string&) { return j + "/notes.txt"; },
     "not a journal of the journal folder"},
};

class UndoneJournalTest : public JournalTrustTest, public testing::WithParamInterface<UndoneJournalCase> {};

TEST_P(UndoneJournalTest, IsHeldToTheJournalFolder) {
    const std::string journal = RenameOnce();
    std::string run = Text(journal);
    Replace(run, run.substr(run.rfind("E\t")), "");  // cut short
    TempDir elsewhere;
    const std::string copy = elsewhere.write("run.journal", run);
    chmod(copy.c_str(), 0600);
    ASSERT_TRUE(UndoNewest().NotDone.empty());
    const JournalFolder folder = ReadJournalFolder(JournalDirectory());
    ASSERT_EQ(folder.Runs.size(), 2u);
    const std::string undo = folder.Runs.front().Path;
    std::string text = Text(undo);
    Replace(text, "U\t" + journal + "\n", "U\t" + GetParam().named(JournalDirectory(), elsewhere.path()) + "\n");
    Replace(text, text.substr(text.rfind("E\t")), "");
    Rewrite(undo, text);

    const JournalFolder now = ReadJournalFolder(JournalDirectory());
    const std::vector<const JournalRun*> cutShort = InterruptedRuns(now);
    ASSERT_EQ(cutShort.size(), 1u);
    const JournalOutcome outcome = RecoverRun(*cutShort.front(), true, JournalDirectory(), OsFileSystem::Instance(), ui);
    EXPECT_NE(Reasons(outcome).find(GetParam().told), std::string::npos) << Reasons(outcome);
    EXPECT_EQ(Text(copy), run);  // neither marked nor carried out
    EXPECT_EQ(Listing(dir.path()), (Names{"a.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Each, UndoneJournalTest, testing::ValuesIn(kUndoneJournalCases),
                         [](const testing::TestParamInfo<UndoneJournalCase>& param) {
                             std::string name;
                             for (const char ch : std::string(param.param.what)) name += std::isalnum(ch) ? ch : '_';
                             return name;
                         });

// Another file planted at the path where the run left its file (in the folder the run named),
// or a link to a file elsewhere: an undo or a recovery moves the file the journal identified,
// never what stands there instead, and tells it.
struct PlantedCase {
    const char* what;
    bool link;  // a link to a file elsewhere, else a file of its own
    enum { Undo, Finish, PutBack } how;
};

const PlantedCase kPlantedCases[] = {
    {"a file where an undo looks", false, PlantedCase::Undo},
    {"a link where an undo looks", true, PlantedCase::Undo},
    {"a file where a finish looks", false, PlantedCase::Finish},
    {"a link where a finish looks", true, PlantedCase::Finish},
    {"a file where a putting back looks", false, PlantedCase::PutBack},
    {"a link where a putting back looks", true, PlantedCase::PutBack},
};

class PlantedFileTest : public JournalTrustTest, public testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedFileTest, IsNeitherMovedNorTakenForTheFile) {
    const PlantedCase& c = GetParam();
    const std::string journal = RenameOnce();
    TempDir elsewhere;
    const std::string victim = elsewhere.write("victim", "keep me");
    const std::string at = dir.file("x.txt");
    // The run's file is kept elsewhere, so that what is planted cannot get its inode number.
    std::filesystem::rename(at, elsewhere.file("moved away"));
    if (c.link)
        std::filesystem::create_symlink(victim, at);
    else
        dir.write("x.txt", "planted");
    std::string text = Text(journal);
    const std::size_t end = text.rfind("E\t");
    if (c.how == PlantedCase::Undo)  // past the planting, so that the file's identity alone tells
        text.replace(end, text.find('\t', end + 2) - end, "E\t" + std::to_string(NowNs() + 3'600'000'000'000));
    else
        text.resize(end);  // cut short after its step
    Rewrite(journal, text);

    JournalOutcome outcome;
    if (c.how == PlantedCase::Undo) {
        outcome = UndoNewest();
    } else {
        const JournalFolder folder = ReadJournalFolder(JournalDirectory());
        const std::vector<const JournalRun*> cutShort = InterruptedRuns(folder);
        ASSERT_EQ(cutShort.size(), 1u);
        outcome = RecoverRun(*cutShort.front(), c.how == PlantedCase::Finish, JournalDirectory(),
                             OsFileSystem::Instance(), ui);
    }
    // An undo finds another file where its file should be; a recovery finds its file nowhere.
    EXPECT_NE(Reasons(outcome).find((c.how == PlantedCase::Undo ? at : dir.file("a.txt")) + ": "), std::string::npos)
        << Reasons(outcome);
    EXPECT_EQ(Listing(dir.path()), (Names{"x.txt"}));
    EXPECT_EQ(Text(elsewhere.file("moved away")), "a.txt");
    if (c.link)
        EXPECT_EQ(std::filesystem::read_symlink(at), victim);
    else
        EXPECT_EQ(Text(at), "planted");
    EXPECT_EQ(Text(victim), "keep me");
}

INSTANTIATE_TEST_SUITE_P(Each, PlantedFileTest, testing::ValuesIn(kPlantedCases),
                         [](const testing::TestParamInfo<PlantedCase>& param) {
                             std::string name;
                             for (const char ch : std::string(param.param.what)) name += std::isalnum(ch) ? ch : '_';
                             return name;
                         });

// A journal of an older version names no folders and describes its run after the plan: its
// planned steps' folders stand in, and its undo can be undone in turn.
TEST_F(JournalTrustTest, AJournalOfAnOlderVersionIsStillUndoneAndRedone) {
    const std::string journal = RenameOnce();
    std::string text = Text(journal), older;
    std::string description;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = text.substr(at, end - at + 1);
        if (line.starts_with("W\t")) continue;
        if (line.starts_with("D\t")) description = line;
        else if (line.starts_with("E\t")) older += description + line;
        else older += line;
    }
    ASSERT_FALSE(description.empty());
    Rewrite(journal, older);

    const JournalOutcome undone = UndoNewest();
    EXPECT_TRUE(undone.NotDone.empty()) << Reasons(undone);
    EXPECT_EQ(Listing(dir.path()), (Names{"a.txt"}));
    const JournalOutcome redone = UndoNewest();
    EXPECT_TRUE(redone.NotDone.empty()) << Reasons(redone);
    EXPECT_EQ(Listing(dir.path()), (Names{"x.txt"}));
}

// The folder the run worked in was replaced by another one of the same name (a link to it):
// its device and inode tell, and nothing is undone there.
TEST_F(JournalTrustTest, AFolderReplacedSinceTheRunStopsItsUndo) {
    RenameOnce();
    TempDir other;
    other.write("x.txt", "someone else's");
    const std::string moved = dir.path() + ".away";
    std::filesystem::rename(dir.path(), moved);
    std::filesystem::create_directory_symlink(other.path(), dir.path());

    const JournalOutcome outcome = UndoNewest();
    std::filesystem::remove(dir.path());
    std::filesystem::rename(moved, dir.path());
    ASSERT_EQ(outcome.NotDone.size(), 1u) << Reasons(outcome);
    EXPECT_NE(outcome.NotDone[0].Reason.find("no longer the folder the renaming worked in"), std::string::npos);
    EXPECT_EQ(Listing(other.path()), (Names{"x.txt"}));
    EXPECT_EQ(Listing(dir.path()), (Names{"x.txt"}));
}

// A run that made a file read-only and gave it new times; a link to another file stands at
// the file's path when it is undone: the other file keeps its mode and times.
TEST_F(JournalTrustTest, UndoNeverActsThroughALinkStandingAtAJournaledPath) {
    options.Options.DateSet = dbWritten;
    options.Options.WriteTime = kFileTime1980 + 86400ULL * 365 * kFileTimeTicksPerSecond;
    options.Options.AttrMask = FILE_ATTRIBUTE_READONLY;
    options.Options.AttrValue = FILE_ATTRIBUTE_READONLY;
    RenameOnce();
    TempDir elsewhere;
    const std::string victim = elsewhere.write("victim", "keep me");
    chmod(victim.c_str(), 0444);
    struct stat before {};
    ASSERT_EQ(stat(victim.c_str(), &before), 0);
    std::filesystem::remove(dir.file("x.txt"));
    std::filesystem::create_symlink(victim, dir.file("x.txt"));
    // The journal's end is moved past the link's making, so that only the link stops the undo.
    const std::string journal = ReadJournalFolder(JournalDirectory()).Runs.front().Path;
    std::string text = Text(journal);
    const std::size_t end = text.rfind("E\t");
    text.replace(end, text.find('\t', end + 2) - end, "E\t" + std::to_string(NowNs() + 3'600'000'000'000));
    Rewrite(journal, text);

    const JournalOutcome outcome = UndoNewest();
    struct stat after {};
    ASSERT_EQ(stat(victim.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_NE(Reasons(outcome).find("a symbolic link stands there now"), std::string::npos) << Reasons(outcome);
}

}  // namespace
}  // namespace brx::test
