// Which runs are undone, and what Undo and Redo act on, for journals of runs, their undos
// and the undos of those.
#include <gtest/gtest.h>

#include "engine/journal/run_history.h"

namespace brx {
namespace {

// A journal as the folder gives it: its file name, kind, start, what it undoes, complete or not.
JournalRun Journal(const std::string& name, const std::string& what, std::int64_t start, const std::string& undoes = "",
                   bool complete = true) {
    JournalRun run;
    run.Path = "/journals/" + name;
    run.What = what;
    run.StartNs = start;
    // An empty name stays empty, so a plain run points at nothing; any other gets the same prefix
    // as Path, so "b" becomes "/journals/b" and equals the Path of the journal it names.
    run.Undoes = undoes.empty() ? undoes : "/journals/" + undoes;
    run.Complete = complete;
    run.Files = 1;
    run.Folder = "/photos/" + name;
    return run;
}

struct HistoryCase {
    const char* what;
    // Listed by rising start, the reverse of undone below: a, b, u1, u2 here is matched by flags
    // for u2, u1, b, a.
    std::vector<JournalRun> oldestFirst;
    std::string nextUndo, nextRedo;  // the journal each acts on, "" for none
    std::vector<bool> undone;        // of each journal, newest first
};

// An undo can itself be undone: in "undone and re-done", r1 undoes u1, so u1 alone is flagged, b
// counts as done again, and the next undo acts on r1 rather than on b.
const HistoryCase kCases[] = {
    {"two runs", {Journal("a", "run", 1), Journal("b", "run", 2)}, "b", "", {false, false}},
    {"the newest undone", {Journal("a", "run", 1), Journal("b", "run", 2), Journal("u1", "undo", 3, "b")}, "a", "u1",
     {false, true, false}},
    {"both undone, the older last",
     {Journal("a", "run", 1), Journal("b", "run", 2), Journal("u1", "undo", 3, "b"), Journal("u2", "undo", 4, "a")}, "",
     "u2", {false, false, true, true}},
    {"undone and re-done",
     {Journal("a", "run", 1), Journal("b", "run", 2), Journal("u1", "undo", 3, "b"), Journal("r1", "undo", 4, "u1")},
     "r1", "", {false, true, false, false}},
    {"a new run after an undo leaves nothing to redo",
     {Journal("a", "run", 1), Journal("u1", "undo", 2, "a"), Journal("c", "run", 3)}, "c", "", {false, false, true}},
    {"an undo cut short is not counted, and stops undo at its run",
     {Journal("a", "run", 1), Journal("u1", "undo", 2, "a", false)}, "", "", {false, false}},
    {"the newest run cut short stops undo", {Journal("a", "run", 1), Journal("b", "run", 2, "", false)}, "", "",
     {false, false}},
};

class RunHistoryTest : public testing::TestWithParam<HistoryCase> {};

TEST_P(RunHistoryTest, TellsTheStateOfEachRunAndWhatUndoAndRedoActOn) {
    const HistoryCase& c = GetParam();
    JournalFolder folder;
    // Reversed because the history is given its runs newest first, the order the expected flags
    // are written in.
    folder.Runs.assign(c.oldestFirst.rbegin(), c.oldestFirst.rend());
    const RunHistory history(folder);
    // A missing entry and an entry with nothing to act on both give "", which the table uses for
    // none.
    const auto actsOn = [](const HistoryEntry* entry, bool redo) {
        const JournalRun* tip = entry ? RunHistory::ActsOn(*entry, redo) : nullptr;
        return tip ? JournalName(*tip) : std::string();
    };
    EXPECT_EQ(actsOn(history.NextUndo(), false), c.nextUndo);
    EXPECT_EQ(actsOn(history.NextRedo(), true), c.nextRedo);
    std::vector<bool> undone;
    for (const HistoryEntry& entry : history.Entries()) undone.push_back(entry.Undone);
    // Comparing whole vectors also checks that there is one entry for each journal, undos
    // included.
    EXPECT_EQ(undone, c.undone);
}

INSTANTIATE_TEST_SUITE_P(Each, RunHistoryTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HistoryCase>& param) {
                             std::string name;
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "two runs" becomes "two_runs"; descriptions must still
                             // differ after this, as duplicate names are refused.
                             for (const char ch : std::string(param.param.what)) name += std::isalnum(ch) ? ch : '_';
                             return name;
                         });

TEST(RunSubject, NamesTheRunByItsFilesAndTheLastNameOfItsFolder) {
    JournalRun run = Journal("a", "run", 1);
    run.Files = 30;
    run.Folder = "/home/me/Photos";
    EXPECT_EQ(RunSubject(run), "renaming of 30 files in Photos");
    run.Files = 1;
    // The escape byte must come out as the four visible characters \x1B, so a folder's name cannot
    // send control sequences to a terminal; a count of 1 also takes the singular "file".
    run.Folder = "/home/me/\x1b[2J";
    EXPECT_EQ(RunSubject(run), "renaming of 1 file in \\x1B[2J");
}

}  // namespace
}  // namespace brx
