// A journaled run of swaps and a cycle killed just before each of its moves in turn (the
// step written ahead, not taken): recovery, finishing or putting back, leaves no file under a
// temporary name and every file, by its content, under the name it is to have.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <chrono>

#include <gtest/gtest.h>

#include "engine/journal/journal_undo.h"
#include "engine/journal/journaled_renaming.h"
#include "platform/journal_file.h"
#include "platform/os_file_system.h"
#include "tests/engine/renaming_fixture.h"

namespace brx::test {
namespace {

using Op = FaultyFileSystem::Op;
using Contents = std::map<std::string, std::string>;  // name -> content

class SetAsideRecovery : public RenamingTest, public testing::WithParamInterface<bool> {
protected:
    // a -> b, b -> a (a swap), c -> d, d -> e, e -> c (a cycle), m -> n.
    void Plan() {
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "m.txt"}) Add(name);
        options.Set(rfRecycleOnConflict, true);
        ExchangeLetters({{'a', 'b'}, {'b', 'a'}, {'c', 'd'}, {'d', 'e'}, {'e', 'c'}, {'m', 'n'}});
        Preview();
    }
    Contents Folder() const {
        Contents found;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            found[e.path().filename()] = ReadWholeFile(e.path());
        return found;
    }
    // The run in a child process that is killed just before the move call; false when the run
    // ended before it.
    bool KilledBeforeMove(int call) {
        const pid_t child = fork();
        if (child == 0) {
            fs.BeforeCall(Op::Move, call, [] { kill(getpid(), SIGKILL); });
            (void)ExecuteJournaledRenaming(files, options, prevFiles, fs, ui);
            _exit(0);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    void ForgetJournals() const {
        for (const auto& e : std::filesystem::directory_iterator(stateHome_.path())) std::filesystem::remove_all(e.path());
    }

    TempDir stateHome_;
    ScopedEnv stateEnv_{"XDG_STATE_HOME", stateHome_.path().c_str()};
};

TEST_P(SetAsideRecovery, NoFileStaysUnderATemporaryName) {
    const bool finish = GetParam();
    Plan();
    const Contents original = Folder();
    ASSERT_TRUE(ExecuteJournaledRenaming(files, options, prevFiles, fs, ui).NotDone.empty());
    const Contents renamed = Folder();
    ASSERT_NE(renamed, original);
    const int moves = fs.Calls(Op::Move);
    ASSERT_GT(moves, 6) << "the swap and the cycle set files aside";

    for (int call = 1; call <= moves; ++call) {
        SCOPED_TRACE("killed before move " + std::to_string(call));
        StartAfresh();
        ForgetJournals();
        Plan();
        // Files made just before a run are taken for ones the run may have touched.
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        ASSERT_TRUE(KilledBeforeMove(call));
        const JournalFolder journals = ReadJournalFolder(JournalDirectory());
        ASSERT_EQ(journals.Runs.size(), 1u);
        const JournalOutcome outcome =
            RecoverRun(journals.Runs[0], finish, JournalDirectory(), OsFileSystem::Instance(), ui);
        EXPECT_TRUE(outcome.NotDone.empty()) << outcome.NotDone[0].Path << ": " << outcome.NotDone[0].Reason;
        EXPECT_EQ(Folder(), finish ? renamed : original);
        if (HasFailure()) return;
    }
}

// a -> b sets b aside, then a's move fails; the run is killed before b goes on to c, and a
// file has appeared at c by the recovery. Finishing cannot take b to c: b goes back to its
// own name, which is free, rather than stay under the temporary one.
TEST_F(SetAsideRecovery, AFileThatCannotGoOnGoesBackToItsOwnName) {
    Add("a.txt");
    Add("b.txt");
    options.Set(rfRecycleOnConflict, true);
    ExchangeLetters({{'a', 'b'}, {'b', 'c'}});
    Preview();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    fs.FailCall(Op::Move, 3, EIO);  // 1: a -> b, taken; 2: b set aside; 3: a -> b again
    ASSERT_TRUE(KilledBeforeMove(4));
    dir.write("c.txt", "newcomer");
    const JournalFolder journals = ReadJournalFolder(JournalDirectory());
    ASSERT_EQ(journals.Runs.size(), 1u);
    const JournalOutcome outcome = RecoverRun(journals.Runs[0], true, JournalDirectory(), OsFileSystem::Instance(), ui);
    EXPECT_EQ(Folder(), (Contents{{"a.txt", "a.txt"}, {"b.txt", "b.txt"}, {"c.txt", "newcomer"}}));
    EXPECT_FALSE(outcome.NotDone.empty()) << "b not taken to c, and not told";
}

INSTANTIATE_TEST_SUITE_P(FinishOrPutBack, SetAsideRecovery, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Finish" : "PutBack"; });

}  // namespace
}  // namespace brx::test
