// The renaming when the file system fails it: each case makes one operation fail (or a
// file appear) at a chosen moment and checks what the disk, the entries, the records and
// the summary say afterwards.
#include <cerrno>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/file_attributes.h"
#include "platform/process.h"
#include "tests/engine/renaming_fixture.h"

namespace brx::test {
namespace {

using Op = FaultyFileSystem::Op;

// What the options set does to the listed files.
enum class Plan {
    NewExtension,  // every file gets the extension "new", in place
    NewExtensionRecycling,  // the same, with "Delete to recycle bin"
    Chain,         // a -> b, b -> c, m -> n, in place, "Delete to recycle bin"
    OntoFileInTheWay,  // a.txt -> x.txt, where x.txt stands, "Delete to recycle bin"
    CopyIntoTarget,    // copies into the folder "target"
    CopyOntoOneName,   // copies into "target", every copy named x, "Delete to recycle bin"
    MoveIntoTarget,    // moves into the folder "target"
    ReadOnly,          // names unchanged, the read-only attribute set
};

struct Fault {
    Op op;
    int call;  // from 1
    int err;
};

struct FaultCase {
    const char* what;
    Names listed;
    Plan plan;
    std::vector<Fault> faults;
    // Before each of these calls of Move, a file "newcomer" is made at the name newcomer.
    std::vector<int> newcomerBeforeMoves;
    const char* newcomer;
    std::vector<Answer> answers;
    // Expected afterwards. "<aside>" stands for the temporary name of a file set aside.
    Names onDisk;            // every file under the folder, relative, sorted
    Names entries;           // each entry's path relative to the folder, in list order
    std::vector<bool> busy;  // each record's Busy
    std::size_t questions, messages;
    Names notDone;                    // relative paths of the summary's NotDone, in order
    std::vector<const char*> reasons;  // a piece of each NotDone reason
    Names inTrash;
    bool cancelled;
    std::size_t done;  // renamed + moved + copied
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

const char* const kAside = "<aside>";
const char* const kTemporaryPrefix = ".brixtol-";

class RenamingFaults : public RenamingTest, public testing::WithParamInterface<FaultCase> {
protected:
    void PlanFor(Plan plan) {
        switch (plan) {
            case Plan::NewExtensionRecycling:
                options.Set(rfRecycleOnConflict, true);
                [[fallthrough]];
            case Plan::NewExtension:
                options.Set(rfChangeExt, true);
                options.Ext = "new";
                break;
            case Plan::Chain:
                options.Set(rfRecycleOnConflict, true);
                ExchangeLetters({{'a', 'b'}, {'b', 'c'}, {'m', 'n'}});
                break;
            case Plan::OntoFileInTheWay:
                dir.write("x.txt", "in the way");
                options.Set(rfRecycleOnConflict, true);
                NameAll("x");
                break;
            case Plan::CopyOntoOneName:
                options.Set(rfRecycleOnConflict, true);
                NameAll("x");
                [[fallthrough]];
            case Plan::CopyIntoTarget:
            case Plan::MoveIntoTarget:
                options.Options.Transport = plan == Plan::MoveIntoTarget ? tpMove : tpCopy;
                options.Path = dir.mkdir("target") + "/";
                break;
            case Plan::ReadOnly:
                options.Options.AttrMask = options.Options.AttrValue = FILE_ATTRIBUTE_READONLY;
                break;
        }
    }
    // Lists the case's files, plans them, previews, then carries them out with these faults
    // (and the case's newcomers and answers).
    RenameSummary RunCase(const FaultCase& c, const std::vector<Fault>& faults) {
        for (const std::string& name : c.listed) Add(name);
        PlanFor(c.plan);
        Preview();
        for (const Fault& f : faults) fs.FailCall(f.op, f.call, f.err);
        for (const int call : c.newcomerBeforeMoves) {
            const std::string newcomer = c.newcomer;
            // Another program makes a new file: one already there stays as it is.
            fs.BeforeCall(Op::Move, call, [this, newcomer] {
                if (!std::filesystem::exists(dir.file(newcomer))) dir.write(newcomer, "newcomer");
            });
        }
        ui.answers.assign(c.answers.begin(), c.answers.end());
        return Run();
    }
    std::string Relative(const std::string& path) const {
        std::string aside = kTemporaryPrefix + std::to_string(ProcessId()) + "-0";
        std::string relative = path.substr(dir.path().size() + 1);
        if (const auto at = relative.find(aside); at != std::string::npos) relative.replace(at, aside.size(), kAside);
        return relative;
    }
    Names OnDisk() const {
        Names names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
            if (!e.is_directory()) names.push_back(Relative(e.path()));
        std::sort(names.begin(), names.end());
        return names;
    }
    // Whatever went wrong, each entry names the very file it named before: where the entry
    // says, with that file's content (each listed file holds its own first name). A file
    // of the list never goes to the recycle bin.
    void ExpectEveryEntryOnItsOwnFile(const FaultCase& c) {
        ASSERT_EQ(files.Count(), c.listed.size());
        for (std::size_t i = 0; i < files.Count(); ++i) {
            const std::string path = files.Items(i).FullPath();
            ASSERT_TRUE(std::filesystem::exists(path)) << path;
            EXPECT_EQ(ReadWholeFile(path), c.listed[i]) << path;
        }
        for (const std::string& trashed : InTrash())
            EXPECT_EQ(std::count(c.listed.begin(), c.listed.end(), TrashedContent(trashed)), 0)
                << trashed << " went to the recycle bin";
    }
};

TEST_P(RenamingFaults, OutcomeIsWhatTheRenamingSays) {
    const FaultCase& c = GetParam();
    const RenameSummary s = RunCase(c, c.faults);

    EXPECT_EQ(OnDisk(), c.onDisk);
    Names entries, notDone;
    std::vector<bool> busy;
    for (std::size_t i = 0; i < files.Count(); ++i) entries.push_back(Relative(files.Items(i).FullPath()));
    for (std::size_t i = 0; i < prevFiles.Count(); ++i) busy.push_back(prevFiles.Items(i).Busy);
    for (const RenameProblem& p : s.NotDone) notDone.push_back(Relative(p.Path));
    EXPECT_EQ(entries, c.entries);
    EXPECT_EQ(busy, c.busy);
    EXPECT_EQ(ui.questions.size(), c.questions);
    EXPECT_EQ(ui.messages.size(), c.messages);
    EXPECT_EQ(notDone, c.notDone);
    for (std::size_t i = 0; i < std::min(s.NotDone.size(), c.reasons.size()); ++i)
        EXPECT_NE(s.NotDone[i].Reason.find(c.reasons[i]), std::string::npos) << s.NotDone[i].Reason;
    EXPECT_EQ(InTrash(), c.inTrash);
    EXPECT_EQ(s.Cancelled, c.cancelled);
    EXPECT_EQ(s.Renamed + s.Moved + s.Copied, c.done);
    ExpectEveryEntryOnItsOwnFile(c);
}

// Each call the case makes of each operation fails in turn, one per run (the case's own
// faults left out). Whichever it is, no file is lost or mixed up: every entry names its own
// file, no file stays under a temporary name unless the summary says so, and a file not at
// its planned name is reported, unless the run was cancelled.
TEST_P(RenamingFaults, EveryFailingCallLeavesEachEntryOnItsOwnFile) {
    const FaultCase& c = GetParam();
    std::map<Op, int> calls;
    (void)RunCase(c, {});
    for (const Op op : FaultyFileSystem::kEveryOp) calls[op] = fs.Calls(op);
    for (const Op op : FaultyFileSystem::kEveryOp) {
        for (int n = 1; n <= calls[op]; ++n) {
            SCOPED_TRACE("call " + std::to_string(n) + " of operation " + std::to_string(static_cast<int>(op)) +
                         " fails");
            StartAfresh();
            const RenameSummary s = RunCase(c, {{op, n, EIO}});
            ExpectEveryEntryOnItsOwnFile(c);
            const auto told = [&s](const std::string& path, const char* piece) {
                return std::any_of(s.NotDone.begin(), s.NotDone.end(), [&](const RenameProblem& p) {
                    return (p.Path == path || p.Reason.find(path) != std::string::npos) &&
                           p.Reason.find(piece) != std::string::npos;
                });
            };
            for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
                if (e.path().filename().string().rfind(kTemporaryPrefix, 0) == 0) {
                    EXPECT_TRUE(told(e.path(), "temporary name")) << e.path() << " left without a word";
                }
            }
            for (std::size_t i = 0; i < prevFiles.Count() && !s.Cancelled; ++i) {
                const TBrxPrevFile& record = prevFiles.Items(i);
                const std::string at = files.Items(static_cast<std::size_t>(record.Index)).FullPath();
                if (at != record.NewPath()) {
                    EXPECT_TRUE(told(dir.file(c.listed[static_cast<std::size_t>(record.Index)]), "") || told(at, ""))
                        << at << " is not at " << record.NewPath() << " and that was not told";
                }
            }
            if (HasFatalFailure()) return;
        }
    }
}

const std::string kEio = std::strerror(EIO);
const std::string kNoSpace = std::strerror(ENOSPC);
const std::string kAccess = std::strerror(EACCES);

INSTANTIATE_TEST_SUITE_P(
    Cases, RenamingFaults,
    testing::Values(
        // The second of three moves fails with nothing in the way: no question, that file is
        // not done, the run goes on.
        FaultCase{"MoveFailsWithNothingInTheWay", {"a.txt", "b.txt", "c.txt"}, Plan::NewExtension,
                  {{Op::Move, 2, EACCES}}, {}, "", {},
                  {"a.new", "b.txt", "c.new"}, {"a.new", "b.txt", "c.new"}, {false, true, false}, 0, 0,
                  {"b.txt"}, {kAccess.c_str()}, {}, false, 2},
        // A file in the way of the second, Cancel: the files before it are done, it and the
        // later ones stay.
        FaultCase{"FileInTheWayCancel", {"a.txt", "b.txt", "c.txt"}, Plan::NewExtension, {}, {2}, "b.new",
                  {Answer::Cancel},
                  {"a.new", "b.new", "b.txt", "c.txt"}, {"a.new", "b.txt", "c.txt"}, {false, false, false}, 1, 0,
                  {"b.txt", "c.txt"}, {"cancelled", "cancelled"}, {}, true, 1},
        // OK sends the file in the way to the recycle bin, but the move fails again: that file
        // is not done, the run goes on.
        FaultCase{"MoveFailsAfterOk", {"a.txt", "b.txt", "c.txt"}, Plan::NewExtension, {{Op::Move, 3, EIO}}, {2},
                  "b.new", {Answer::Ok},
                  {"a.new", "b.txt", "c.new"}, {"a.new", "b.txt", "c.new"}, {false, true, false}, 1, 0,
                  {"b.txt"}, {"went to the Recycle Bin, but"}, {"b.new"}, false, 2},
        // The file in the way cannot go to the recycle bin: both files stay, with a message.
        FaultCase{"TrashRefuses", {"a.txt"}, Plan::OntoFileInTheWay, {{Op::Trash, 1, EACCES}}, {}, "", {},
                  {"a.txt", "x.txt"}, {"a.txt"}, {true}, 0, 1,
                  {"a.txt"}, {"could not be moved to the Recycle Bin"}, {}, false, 0},
        // The trash works: the file in the way goes there, no question.
        FaultCase{"TrashTakesTheFileInTheWay", {"a.txt"}, Plan::OntoFileInTheWay, {}, {}, "", {},
                  {"x.txt"}, {"x.txt"}, {false}, 0, 0, {}, {}, {"x.txt"}, false, 1},
        // a -> b sets b aside, then cannot move; b's own move fails too: b goes back to its name.
        FaultCase{"PutBackAfterSetAside", {"a.txt", "b.txt"}, Plan::Chain, {{Op::Move, 3, EIO}, {Op::Move, 4, EIO}},
                  {}, "", {},
                  {"a.txt", "b.txt"}, {"a.txt", "b.txt"}, {true, true}, 0, 0,
                  {"a.txt", "b.txt"}, {kEio.c_str(), kEio.c_str()}, {}, false, 0},
        // The same, but the put-back fails too: the entry names the file where it is.
        FaultCase{"PutBackAfterSetAsideFails", {"a.txt", "b.txt"}, Plan::Chain,
                  {{Op::Move, 3, EIO}, {Op::Move, 4, EIO}, {Op::Move, 5, EIO}}, {}, "", {},
                  {"<aside>", "a.txt"}, {"a.txt", "<aside>"}, {true, true}, 0, 0,
                  {"a.txt", "b.txt", "b.txt"}, {kEio.c_str(), kEio.c_str(), "left under the temporary name"}, {},
                  false, 0},
        // Copies given one name: the second finds the first in its way, a file this run put
        // there, never a stranger for the recycle bin.
        FaultCase{"CopyOfThisRunIsNoStranger", {"a.txt", "b.txt"}, Plan::CopyOntoOneName, {}, {}, "", {},
                  {"a.txt", "b.txt", "target/x.txt"}, {"target/x.txt", "b.txt"}, {false, true}, 0, 0,
                  {"b.txt"}, {"a file of this renaming"}, {}, false, 1},
        // A file in the way that the preview did not see is asked about, even with "Delete to
        // recycle bin": that option covers the conflicts the preview showed.
        FaultCase{"UnexpectedConflictIsAskedAboutWhenRecycling", {"a.txt"}, Plan::NewExtensionRecycling, {}, {1},
                  "a.new", {Answer::Cancel},
                  {"a.new", "a.txt"}, {"a.txt"}, {false}, 1, 0, {"a.txt"}, {"cancelled"}, {}, true, 0},
        // a -> b sets b aside for its own record, then fails; Cancel at m -> n: b goes back to
        // its own name, not left under the temporary one.
        FaultCase{"CancelPutsBackAFileSetAsideForALaterRecord", {"a.txt", "m.txt", "b.txt"}, Plan::Chain,
                  {{Op::Move, 3, EIO}}, {4}, "n.txt", {Answer::Cancel},
                  {"a.txt", "b.txt", "m.txt", "n.txt"}, {"a.txt", "m.txt", "b.txt"}, {true, false, false}, 1, 0,
                  {"a.txt", "m.txt", "b.txt"}, {kEio.c_str(), "cancelled", "cancelled"}, {}, true, 0},
        // The same after a -> b went through: b's name is taken, so b stays aside, its entry
        // naming it there, and that is told.
        FaultCase{"CancelAfterTheSetAsideFilesNameWasTaken", {"a.txt", "m.txt", "b.txt"}, Plan::Chain, {}, {4},
                  "n.txt", {Answer::Cancel},
                  {"<aside>", "b.txt", "m.txt", "n.txt"}, {"b.txt", "m.txt", "<aside>"}, {false, false, false}, 1, 0,
                  {"b.txt", "m.txt", "<aside>"}, {"left under the temporary name", "cancelled", "cancelled"}, {},
                  true, 1},
        // A copy fails with EIO: nothing at the target, the entry unchanged, the next is copied.
        FaultCase{"CopyFailsWithEio", {"a.txt", "b.txt"}, Plan::CopyIntoTarget, {{Op::Copy, 1, EIO}}, {}, "", {},
                  {"a.txt", "b.txt", "target/b.txt"}, {"a.txt", "target/b.txt"}, {true, false}, 0, 0,
                  {"a.txt"}, {kEio.c_str()}, {}, false, 1},
        // A move into a full folder: not done, the source stays.
        FaultCase{"MoveFailsWithNoSpace", {"a.txt"}, Plan::MoveIntoTarget, {{Op::Move, 1, ENOSPC}}, {}, "", {},
                  {"a.txt"}, {"a.txt"}, {true}, 0, 0, {"a.txt"}, {kNoSpace.c_str()}, {}, false, 0},
        // No room for the attributes: the file keeps its name and is reported.
        FaultCase{"AttributesFailWithNoSpace", {"a.txt"}, Plan::ReadOnly, {{Op::SetAttributes, 1, ENOSPC}}, {}, "",
                  {}, {"a.txt"}, {"a.txt"}, {false}, 0, 0, {"a.txt"}, {kNoSpace.c_str()}, {}, false, 0},
        // A target that appears after the preview: the question, then the newcomer goes to the
        // recycle bin.
        FaultCase{"TargetAppearsAfterPreview", {"a.txt"}, Plan::NewExtension, {}, {1}, "a.new", {Answer::Ok},
                  {"a.new"}, {"a.new"}, {false}, 1, 0, {}, {}, {"a.new"}, false, 1},
        // It appears again once the first went to the recycle bin: the file is not renamed.
        FaultCase{"TargetAppearsTwice", {"a.txt"}, Plan::NewExtension, {}, {1, 2}, "a.new", {Answer::Ok},
                  {"a.new", "a.txt"}, {"a.txt"}, {true}, 1, 0,
                  {"a.txt"}, {"went to the Recycle Bin, but"}, {"a.new"}, false, 0}),
    [](const testing::TestParamInfo<FaultCase>& p) { return std::string(p.param.what); });

}  // namespace
}  // namespace brx::test
