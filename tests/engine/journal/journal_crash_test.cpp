// Journaled runs of every kind killed after each of their disk steps, then finished or put
// back: finishing must give exactly what the run never cut short gives, putting back exactly
// what was there before it, by content, times and write permission, with nothing left under
// a temporary name.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>

#include <gtest/gtest.h>

#include "engine/journal/journal_history.h"
#include "engine/journal/journal_undo.h"
#include "engine/journal/journaled_renaming.h"
#include "engine/edit/name_edit_run.h"
#include "filelist/add_file.h"
#include "platform/file_attributes.h"
#include "platform/journal_file.h"
#include "platform/move_test_hook.h"
#include "platform/os_file_system.h"
#include "platform/process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace brx::test {
namespace {

namespace fs = std::filesystem;

// What a folder holds: path below it -> content, write permission and write time.
using Snapshot = std::map<std::string, std::string>;

constexpr time_t kFixedTime = 978'307'200;  // 2001-01-01: every file starts with it

// Answers Yes and OK: the run goes as the user who started it wanted.
class YesUserInterface final : public UserInterface {
public:
    void ShowMessage(const std::string&) override {}
    Answer Ask(const std::string&, const std::string&, Icon, Buttons buttons) override {
        return buttons == Buttons::OkCancel || buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
    }
    void ProcessPendingMessages() override {}
    void ProgressBegin(const std::string&, std::size_t) override {}
    void ProgressStep() override {}
    void ProgressEnd() override {}
};

// The folders a run works in: one on the disk, one on another file system where one can be
// had (tmpfs), the journal and the trash.
struct World {
    TempDir dir;
    TempDir other{"/dev/shm"};
    TempDir state, data;
    ScopedEnv stateEnv{"XDG_STATE_HOME", state.path().c_str()};
    ScopedEnv dataEnv{"XDG_DATA_HOME", data.path().c_str()};
};

struct Scenario {
    const char* what;
    std::vector<std::string> names;      // the files of the list, in its order
    std::vector<std::string> strangers;  // other files of the folder
    // What comes before the run to be killed (a run to undo or to finish), in this process.
    std::function<void(World&)> prepare;
    // The run to be killed, in a child process.
    std::function<void(World&)> act;
    bool killBetweenCopyAndRemoval = false;  // also kill each move onto the other file system there
    bool movesBack = false;                  // ... which moves from the other file system to the disk
    // Finishing is not checked: an undo of moves onto another file system cut short is put
    // back exactly, but finishing it still leaves files where it cannot tell them.
    bool putBackOnly = false;
};

void MakeFiles(World& w, const Scenario& s) {
    for (const TempDir* folder : {&w.dir, &w.other, &w.state, &w.data})
        for (const auto& e : fs::directory_iterator(folder->path())) fs::remove_all(e.path());
    const timespec times[2] = {{kFixedTime, 0}, {kFixedTime, 0}};
    for (const std::string& name : s.names) utimensat(AT_FDCWD, w.dir.write(name, name).c_str(), times, 0);
    for (const std::string& name : s.strangers)
        utimensat(AT_FDCWD, w.dir.write(name, "stranger " + name).c_str(), times, 0);
}

void Take(Snapshot& into, const std::string& label, const std::string& folder) {
    if (!fs::exists(folder)) return;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        struct stat st {};
        stat(e.path().c_str(), &st);
        into[label + e.path().string().substr(folder.size())] = ReadWholeFile(e.path().string()) +
                                                                ((st.st_mode & S_IWUSR) ? " rw " : " ro ") +
                                                                std::to_string(st.st_mtime);
    }
}

Snapshot Take(const World& w) {
    Snapshot files;
    Take(files, "dir", w.dir.path());
    Take(files, "other", w.other.path());
    Take(files, "trash", w.data.file("Trash/files"));
    return files;
}

TBrxFiles ListOf(const World& w, const std::vector<std::string>& names) {
    TBrxFiles files;
    for (const std::string& name : names) AddFile(files, w.dir.file(name));
    return files;
}

// A renaming by options set of the scenario's files.
std::function<void(World&)> PreviewRun(std::vector<std::string> names, std::function<void(OptionsSet&, World&)> plan) {
    return [names, plan](World& w) {
        TBrxFiles files = ListOf(w, names);
        OptionsSet options;
        options.Options = DefaultOptionsRecord();
        plan(options, w);
        TBrxPrevFiles records;
        YesUserInterface ui;
        BuildPreview(files, options, records, OsFileSystem::Instance(), ui);
        static_cast<void>(ExecuteJournaledRenaming(files, options, records, OsFileSystem::Instance(), ui));
    };
}

// The pattern that exchanges the letters of each pair (as the engine tests do).
// With "Delete to recycle bin", so that new names may stand where files of the list are.
void Exchange(OptionsSet& o, const std::vector<std::pair<char, char>>& pairs) {
    o.Set(rfRecycleOnConflict, true);
    o.Set(rfChangeName, true);
    o.Set(rfAdvanced, true);
    for (std::size_t i = 0; i < pairs.size(); ++i) o.Name += std::string("\"") + pairs[i].first + ":" + std::to_string(i) + "\"";
    for (std::size_t i = 0; i < pairs.size(); ++i) o.Name += "\"" + std::to_string(i) + ":" + pairs[i].second + "\"";
    o.Name += "*";
}

const std::vector<std::pair<char, char>> kSwapCycleChain = {
    {'a', 'b'}, {'b', 'a'},              // a swap
    {'c', 'd'}, {'d', 'e'}, {'e', 'c'},  // a cycle
    {'f', 'g'}, {'g', 'h'},              // a chain onto a new name
};
const std::vector<std::string> kSwapCycleChainNames = {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "f.txt", "g.txt"};

std::function<void(World&)> EditedNamesRun(std::vector<std::string> names, std::vector<std::string> lines) {
    return [names, lines](World& w) {
        TBrxFiles files = ListOf(w, names);
        YesUserInterface ui;
        static_cast<void>(
            RenameFromEditedNames(files, 0, lines, OsFileSystem::Instance(), ui, [&] { return BeginRunJournal(ui); }));
    };
}

void UndoNewest(World&) {
    const JournalFolder folder = ReadJournalFolder(JournalDirectory());
    if (folder.Runs.empty()) return;
    SilentUserInterface ui;
    static_cast<void>(UndoRun(folder.Runs.front(), JournalDirectory(), OsFileSystem::Instance(), ui));
}

// Runs act in a child process killed after its k-th disk step (0: never), or, with
// copyKill, in the copy-th move onto another file system between the copy and removing the
// old name (with setAside, once that move has given the old name its private name, as it does
// before removing it). True when it was killed.
bool RunKilled(World& w, const std::function<void(World&)>& act, std::uint64_t k, int copyKill = 0,
               bool setAside = false) {
    const pid_t child = fork();
    if (child == 0) {
        if (k) setenv("BRIXTOL_JOURNAL_TEST_KILL_AFTER", std::to_string(k).c_str(), 1);
        int moves = 0;
        if (copyKill)
            test_hooks::SetBeforeSourceRemoval([&](const std::string& source) {
                if (++moves != copyKill) return;
                const std::string aside = fs::path(source).parent_path() / (".brx-moved-" + std::to_string(getpid()) + "-0");
                if (setAside && rename(source.c_str(), aside.c_str()) != 0) _exit(3);
                KillThisProcess();
            });
        act(w);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Recovers the newest run cut short; what was not done, one line each.
std::string Recover(bool finish) {
    const JournalFolder folder = ReadJournalFolder(JournalDirectory());
    const std::vector<const JournalRun*> runs = InterruptedRuns(folder);
    if (runs.empty()) return "no run was cut short";
    SilentUserInterface ui;
    const JournalOutcome outcome = RecoverRun(*runs.front(), finish, JournalDirectory(), OsFileSystem::Instance(), ui);
    std::string problems;
    for (const RenameProblem& p : outcome.NotDone) problems += p.Path + ": " + p.Reason + "\n";
    return problems;
}

std::size_t CutShort() { return InterruptedRuns(ReadJournalFolder(JournalDirectory())).size(); }

// A partial copy such as a kill in the middle of copying leaves, where the run killed (the
// newest) copied.
void LeavePartialCopies(const World& w, const Scenario& s) {
    const std::vector<std::string> journals = FilesEndingIn(JournalDirectory(), kJournalSuffix);
    if (journals.empty()) return;
    const std::string& journal = journals.back();
    const std::string pid = journal.substr(journal.find('-') + 1, journal.find('.') - journal.find('-') - 1);
    (s.movesBack ? w.dir : w.other).write(".brx-copy-" + pid + "-Xy12Z9", "part of a copy");
}

class JournalCrash : public testing::TestWithParam<Scenario> {};

TEST_P(JournalCrash, KilledAfterAnyStepIsFinishedOrPutBackExactly) {
    const Scenario& s = GetParam();
    World w;
    const auto prepared = [&] {
        MakeFiles(w, s);
        if (s.prepare) s.prepare(w);
    };
    prepared();
    const Snapshot before = Take(w);
    ASSERT_FALSE(RunKilled(w, s.act, 0));
    const Snapshot after = Take(w);
    ASSERT_NE(before, after);

    struct Kill {
        std::uint64_t step = 0;  // after this step, or
        int copy = 0;            // in this move's removal of its old name,
        bool setAside = false;   // ... once that name was set aside
    };
    std::vector<Kill> kills;
    std::uint64_t k = 1;
    for (; k < 200; ++k) {
        prepared();
        if (!RunKilled(w, s.act, k)) break;
        kills.push_back({k});
    }
    ASSERT_GE(k, 3u) << "too few steps";
    if (s.killBetweenCopyAndRemoval)
        for (int copy = 1; copy <= static_cast<int>(s.names.size()); ++copy)
            for (const bool setAside : {false, true}) kills.push_back({0, copy, setAside});

    for (const auto& [step, copy, setAside] : kills) {
        for (const bool finish : {true, false}) {
            if (finish && s.putBackOnly) continue;
            SCOPED_TRACE(std::string(finish ? "finished" : "put back") + " after a kill " +
                         (copy ? "in move " + std::to_string(copy) + " between copy and removal" +
                                     (setAside ? ", set aside" : "")
                               : "after step " + std::to_string(step)));
            prepared();
            ASSERT_TRUE(RunKilled(w, s.act, step, copy, setAside));
            if (s.killBetweenCopyAndRemoval) LeavePartialCopies(w, s);
            const std::size_t cutShort = CutShort();
            EXPECT_EQ(Recover(finish), "");
            EXPECT_EQ(Take(w), finish ? after : before);
            EXPECT_EQ(CutShort(), cutShort - 1);
        }
    }
}

const Scenario kScenarios[] = {
    {"swaps_cycles_and_chains", kSwapCycleChainNames, {}, nullptr,
     PreviewRun(kSwapCycleChainNames, [](OptionsSet& o, World&) { Exchange(o, kSwapCycleChain); })},
    {"times_and_attributes", {"a.txt", "b.txt", "c.txt"}, {}, nullptr,
     PreviewRun({"a.txt", "b.txt", "c.txt"},
                [](OptionsSet& o, World&) {
                    Exchange(o, {{'a', 'b'}, {'b', 'a'}});
                    o.Options.DateSet = dbWritten | dbAccessed;
                    o.Options.WriteTime = kFileTime1980 + 86400ULL * 365 * kFileTimeTicksPerSecond;
                    o.Options.AccessTime = o.Options.WriteTime;
                    o.Options.AttrMask = FILE_ATTRIBUTE_READONLY;
                    o.Options.AttrValue = FILE_ATTRIBUTE_READONLY;
                })},
    {"file_in_the_way_to_the_trash", {"a.txt", "b.txt"}, {"x.txt"}, nullptr,
     PreviewRun({"a.txt", "b.txt"},
                [](OptionsSet& o, World&) {
                    Exchange(o, {{'a', 'x'}, {'b', 'y'}});
                    o.Set(rfRecycleOnConflict, true);
                })},
    {"edited_names_rotated", {"a", "b", "c", "d"}, {}, nullptr, EditedNamesRun({"a", "b", "c", "d"}, {"b", "c", "a", "e"})},
    {"moved_to_another_file_system", {"a.txt", "b.txt", "c.txt"}, {}, nullptr,
     PreviewRun({"a.txt", "b.txt", "c.txt"},
                [](OptionsSet& o, World& w) {
                    o.Options.Transport = tpMove;
                    o.Path = w.other.path();
                }),
     true},
    {"copied_to_another_file_system", {"a.txt", "b.txt", "c.txt"}, {}, nullptr,
     PreviewRun({"a.txt", "b.txt", "c.txt"},
                [](OptionsSet& o, World& w) {
                    o.Options.Transport = tpCopy;
                    o.Path = w.other.path();
                    Exchange(o, {{'a', 'c'}, {'c', 'a'}});
                })},
    {"undo_of_a_run", kSwapCycleChainNames, {}, PreviewRun(kSwapCycleChainNames, [](OptionsSet& o, World&) {
         Exchange(o, kSwapCycleChain);
     }),
     UndoNewest},
    {"undo_of_a_run_with_the_trash_and_times", {"a.txt", "b.txt"}, {"x.txt"},
     PreviewRun({"a.txt", "b.txt"},
                [](OptionsSet& o, World&) {
                    Exchange(o, {{'a', 'x'}, {'b', 'a'}});
                    o.Set(rfRecycleOnConflict, true);
                    o.Options.DateSet = dbWritten;
                    o.Options.WriteTime = kFileTime1980 + 86400ULL * 365 * kFileTimeTicksPerSecond;
                }),
     UndoNewest},
    {"undo_of_a_move_to_another_file_system", {"a.txt", "b.txt", "c.txt"}, {},
     PreviewRun({"a.txt", "b.txt", "c.txt"},
                [](OptionsSet& o, World& w) {
                    o.Options.Transport = tpMove;
                    o.Path = w.other.path();
                }),
     UndoNewest, true, true, true},
    {"finish_of_a_run_cut_short", kSwapCycleChainNames, {},
     [](World& w) {
         RunKilled(w, PreviewRun(kSwapCycleChainNames, [](OptionsSet& o, World&) { Exchange(o, kSwapCycleChain); }), 4);
     },
     [](World&) { static_cast<void>(Recover(true)); }},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, JournalCrash, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& p) { return std::string(p.param.what); });

// A move onto another file system killed once it had set its file aside to remove it, and
// then something the run's journal cannot account for: what cannot be told is left where it
// is and told, never guessed.
struct MovedAsideUnknown {
    const char* what;
    // Done after the kill in the folder of the moved file, given its set-aside name: the
    // names it planted there.
    std::function<std::vector<std::string>(World&, const std::string& aside)> plant;
    bool toldIsAside;    // the file told is the one set aside (else the first planted), which stays
    const char* reason;  // part of what is said about it
};

class JournalCrashMovedAside : public testing::TestWithParam<MovedAsideUnknown> {};

TEST_P(JournalCrashMovedAside, IsLeftAndTold) {
    const MovedAsideUnknown& c = GetParam();
    const Scenario& move = kScenarios[4];
    ASSERT_STREQ(move.what, "moved_to_another_file_system");
    for (const bool finish : {true, false}) {
        SCOPED_TRACE(finish ? "finished" : "put back");
        World w;
        MakeFiles(w, move);
        ASSERT_TRUE(RunKilled(w, move.act, 0, 1, true));
        const std::vector<std::string> aside = FilesBeginningWith(w.dir.path(), ".brx-moved-");
        ASSERT_EQ(aside.size(), 1u);
        std::vector<std::string> kept = c.plant(w, aside.front());
        const std::string told = c.toldIsAside ? aside.front() : kept.front();
        if (c.toldIsAside) kept.push_back(aside.front());
        Snapshot before;
        Take(before, "dir", w.dir.path());
        const std::string problems = Recover(finish);
        EXPECT_NE(problems.find(w.dir.file(told) + ": "), std::string::npos) << problems;
        EXPECT_NE(problems.find(c.reason), std::string::npos) << problems;
        Snapshot now;
        Take(now, "dir", w.dir.path());
        for (const std::string& name : kept) {
            ASSERT_TRUE(before.count("dir/" + name)) << name;
            EXPECT_EQ(now["dir/" + name], before["dir/" + name]) << name;
        }
        EXPECT_EQ(now.count("dir/" + aside.front()), c.toldIsAside ? 1u : 0u);
    }
}

const MovedAsideUnknown kMovedAsideUnknown[] = {
    {"a_stranger_under_such_a_name",
     [](World& w, const std::string& aside) {
         const std::string stranger = aside.substr(0, aside.rfind('-') + 1) + "7";
         w.dir.write(stranger, "not a file of the run");
         return std::vector<std::string>{stranger};
     },
     false, "which of its files it is cannot be told"},
    {"its_old_name_taken_since",
     [](World& w, const std::string&) {
         w.dir.write("a.txt", "saved since");
         return std::vector<std::string>{"a.txt"};
     },
     true, "it could not get its name back"},
};

INSTANTIATE_TEST_SUITE_P(Cases, JournalCrashMovedAside, testing::ValuesIn(kMovedAsideUnknown),
                         [](const testing::TestParamInfo<MovedAsideUnknown>& p) { return std::string(p.param.what); });

}  // namespace
}  // namespace brx::test

namespace brx::test {
namespace {

// A power cut may lose the records that are not flushed before their steps: that of a file
// set aside (found again by its inode under its temporary name) and those of planned times
// (reversed from the plan when the file has them).
struct LostRecord {
    const char* what;
    Scenario run;
    std::uint64_t killAfter;
    const char* lost;  // the first record lost, and all after it
};

class JournalCrashLostRecord : public testing::TestWithParam<LostRecord> {};

TEST_P(JournalCrashLostRecord, IsDoneWithout) {
    const LostRecord& c = GetParam();
    for (const bool finish : {true, false}) {
        SCOPED_TRACE(finish ? "finished" : "put back");
        World w;
        const auto prepared = [&] {
            MakeFiles(w, c.run);
            if (c.run.prepare) c.run.prepare(w);
        };
        prepared();
        const Snapshot before = Take(w);
        ASSERT_FALSE(RunKilled(w, c.run.act, 0));
        const Snapshot after = Take(w);
        prepared();
        ASSERT_TRUE(RunKilled(w, c.run.act, c.killAfter));
        const std::vector<std::string> journals = FilesEndingIn(JournalDirectory(), kJournalSuffix);
        ASSERT_FALSE(journals.empty());
        const std::string path = JournalDirectory() + "/" + journals.back();  // the run killed, the newest
        std::string text = ReadWholeFile(path);
        const std::size_t lost = text.find(std::string("\n") + c.lost + "\t");
        ASSERT_NE(lost, std::string::npos) << text;
        text.resize(lost + 1);
        w.state.write(path.substr(w.state.path().size() + 1), text);
        EXPECT_EQ(Recover(finish), "");
        EXPECT_EQ(Take(w), finish ? after : before);
    }
}

const LostRecord kLostRecords[] = {
    {"file_set_aside",
     {"swap", {"a.txt", "b.txt"}, {}, nullptr,
      PreviewRun({"a.txt", "b.txt"}, [](OptionsSet& o, World&) { Exchange(o, {{'a', 'b'}, {'b', 'a'}}); })},
     2,  // a.txt tried, b.txt set aside
     "M"},
    {"new_times",
     {"times", {"a.txt", "b.txt"}, {}, nullptr,
      PreviewRun({"a.txt", "b.txt"},
                 [](OptionsSet& o, World&) {
                     o.Options.DateSet = dbWritten;
                     o.Options.WriteTime = kFileTime1980 + 86400ULL * 365 * kFileTimeTicksPerSecond;
                 })},
     2,  // both files given their times
     "S"},
    {"times_put_back_by_an_undo",
     {"undo", {"a.txt", "b.txt"}, {},
      PreviewRun({"a.txt", "b.txt"},
                 [](OptionsSet& o, World&) {
                     o.Options.DateSet = dbWritten;
                     o.Options.WriteTime = kFileTime1980 + 86400ULL * 365 * kFileTimeTicksPerSecond;
                 }),
      UndoNewest},
     2,  // both files given their old times back
     "S"},
};

INSTANTIATE_TEST_SUITE_P(Records, JournalCrashLostRecord, testing::ValuesIn(kLostRecords),
                         [](const testing::TestParamInfo<LostRecord>& p) { return std::string(p.param.what); });

}  // namespace
}  // namespace brx::test
