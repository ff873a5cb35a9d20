#include "engine/journal_undo.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "base/path_split.h"
#include "engine/journal_trust.h"
#include "engine/run_journal.h"
#include "filelist/add_file.h"
#include "platform/journal_file.h"

namespace brx {

namespace {

// A step whose file changed this long before the run began may still be the run's own:
// the file system's change times come from a coarser clock than the journal's.
constexpr std::int64_t kClockSlackNs = 50'000'000;

enum class State { Done, NotDone };

struct Step {
    const JournalRecord* record = nullptr;
    bool planned = false;  // a planned rename, move or copy
    bool marker = false;   // a planned step that was not done: no disk work to look at
    bool failed = false;
    std::string trashedAt;  // a file sent to the trash: where it went
    std::string from;       // a planned step: where its file stood before it
    State state = State::Done;
};

// ".brixtol-<pid>-<n>": where a file was set aside during a run.
bool IsTemporaryName(const std::string& path) {
    const std::string_view name = SplitAtLastSlash(path).name;
    constexpr std::string_view kPrefix = ".brixtol-";
    if (name.substr(0, kPrefix.size()) != kPrefix) return false;
    const std::string_view rest = name.substr(kPrefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return false;
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != dash && (rest[i] < '0' || rest[i] > '9')) return false;
    return true;
}

bool Present(const std::string& path) { return ChangeOf(path).has_value(); }

// The steps of a run in the order they were taken: the records of each position written
// before its planned step, the planned step, the records written after it.
class RunSteps {
public:
    explicit RunSteps(const JournalRun& run) : run_(run) {
        std::unordered_set<std::size_t>& notDone = givenUp_;
        for (const JournalRecord& r : run.Records) {
            if (r.Kind == 'P') planned_.push_back(&r), planAt_[r.Position] = &r;
            if (r.Kind == 'F') notDone.insert(r.Position);
        }
        for (const JournalRecord& r : run.Records)
            if (r.Kind == 'M' && planAt_.count(r.Position) && planAt_[r.Position]->To == r.To)
                superseded_.insert(r.Position);
        for (const JournalRecord& r : run.Records) {
            switch (r.Kind) {
                case 'P': break;
                case 'f':  // the record just before failed
                    if (!steps_.empty()) steps_.back().failed = true;
                    break;
                case 't':  // the record just before went to the trash, to here
                    if (!steps_.empty()) steps_.back().trashedAt = r.To;
                    break;
                case 'F':
                    PlannedUpTo(r.Position, true, notDone);
                    steps_.push_back({&r, false, true});
                    break;
                default:
                    PlannedUpTo(r.Position, r.After, notDone);
                    steps_.push_back({&r});
            }
        }
        PlannedUpTo(std::numeric_limits<std::size_t>::max(), true, notDone);
        Settle();
    }

    std::vector<Step>& Steps() { return steps_; }
    // The planned step of position, when the journal has one.
    const JournalRecord* PlanAt(std::size_t position) const {
        const auto at = planAt_.find(position);
        return at == planAt_.end() ? nullptr : at->second;
    }
    // The run went on past the record of position without its planned step.
    bool GivenUp(std::size_t position) const { return givenUp_.count(position) > 0; }

private:
    void PlannedUpTo(std::size_t position, bool inclusive, const std::unordered_set<std::size_t>& notDone) {
        while (next_ < planned_.size() &&
               (planned_[next_]->Position < position || (inclusive && planned_[next_]->Position == position))) {
            const JournalRecord* p = planned_[next_++];
            if (superseded_.count(p->Position)) continue;
            Step step{p, true};
            step.failed = notDone.count(p->Position) > 0;
            steps_.push_back(std::move(step));
        }
    }

    // Where each planned step's file stood before it: moved on by the other moves before it.
    void Locate() {
        std::unordered_map<std::string, std::string> movedTo;
        for (Step& s : steps_) {
            if (s.marker) continue;
            const JournalRecord& r = *s.record;
            if (s.planned) {
                s.from = r.From;
                for (int hop = 0; hop < 8; ++hop) {
                    const auto next = movedTo.find(s.from);
                    if (next == movedTo.end()) break;
                    s.from = next->second;
                }
            } else if (r.Kind == 'M' && s.state != State::NotDone) {
                movedTo.erase(r.To);
                movedTo[r.From] = r.To;
            }
        }
    }

    // Which steps were done. In a complete run: all but the failed ones. In a run cut short,
    // the planned steps after the last written record were carried out in order up to the
    // kill: the last of them whose file stands at its new name, and that name changed during
    // the run, ends the ones done. The last written record is unsure until a later step shows
    // that its own step was taken.
    void Settle() {
        std::size_t lastWritten = steps_.size();
        for (std::size_t i = 0; i < steps_.size(); ++i) {
            if (steps_[i].failed) steps_[i].state = State::NotDone;
            if (!steps_[i].planned) lastWritten = i;
            if (!steps_[i].planned && !steps_[i].marker && steps_[i].record->Kind == 'T' && steps_[i].trashedAt.empty())
                steps_[i].state = State::NotDone;
        }
        Locate();
        if (run_.Complete) return;
        const std::size_t tailStart = lastWritten == steps_.size() ? 0 : lastWritten + 1;
        std::size_t doneEnd = tailStart;  // tail steps before this index were done
        for (std::size_t i = steps_.size(); i > tailStart; --i) {
            if (steps_[i - 1].failed || !InferDone(steps_[i - 1])) continue;
            doneEnd = i;
            break;
        }
        for (std::size_t i = tailStart; i < steps_.size(); ++i)
            if (i >= doneEnd) steps_[i].state = State::NotDone;
        if (lastWritten == steps_.size() || doneEnd > tailStart) return;
        Step& last = steps_[lastWritten];
        if (last.marker || last.state == State::NotDone) return;
        const JournalRecord& r = *last.record;
        if (r.Kind == 'M' || r.Kind == 'R') {
            last.state = !Present(r.From) && Present(r.To) ? State::Done : State::NotDone;
            if (last.state == State::NotDone) Locate();
        }
    }

    bool InferDone(const Step& s) const {
        const std::optional<FileChange> to = ChangeOf(s.record->To);
        if (!to || to->changedNs < run_.StartNs - kClockSlackNs) return false;
        return s.record->Copy || !Present(s.from);
    }

    const JournalRun& run_;
    std::vector<const JournalRecord*> planned_;
    std::unordered_map<std::size_t, const JournalRecord*> planAt_;
    std::unordered_set<std::size_t> superseded_;
    std::unordered_set<std::size_t> givenUp_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
};

// Answers every question with No or Cancel, passes everything else on: a recovery replaces
// nothing, not even through the trash.
class NoQuestions final : public UserInterface {
public:
    explicit NoQuestions(UserInterface& ui) : ui_(ui) {}
    void ShowMessage(const std::string& text) override { ui_.ShowMessage(text); }
    Answer Ask(const std::string& caption, const std::string& text, Icon icon, Buttons buttons) override {
        return silent_.Ask(caption, text, icon, buttons);
    }
    void ProcessPendingMessages() override { ui_.ProcessPendingMessages(); }
    void ProgressBegin(const std::string& label, std::size_t maximum) override { ui_.ProgressBegin(label, maximum); }
    void ProgressStep() override { ui_.ProgressStep(); }
    void ProgressEnd() override { ui_.ProgressEnd(); }

private:
    UserInterface& ui_;
    SilentUserInterface silent_;
};

std::unique_ptr<RunJournal> BeginJournal(const std::string& folder, const char* what, const JournalRun& of,
                                         JournalOutcome& outcome) {
    std::string why;
    std::unique_ptr<RunJournal> journal = RunJournal::Begin(folder, what, why);
    if (!journal) {
        outcome.NotDone.push_back({folder, "No journal can be written, so nothing was changed: " + why});
        return nullptr;
    }
    journal->Treats(of, std::string_view(what) == "undo");
    return journal;
}

// Takes the steps of a run back, last first.
class Undoing {
public:
    Undoing(RunJournal& journal, FileSystem& fs, std::int64_t changedBy, JournalOutcome& outcome)
        : journal_(journal), fs_(fs, journal), changedBy_(changedBy), outcome_(outcome) {}

    void Run(std::vector<Step>& steps) {
        for (auto s = steps.rbegin(); s != steps.rend(); ++s) {
            if (s->marker || s->state == State::NotDone) continue;
            journal_.At(position_++);
            const JournalRecord& r = *s->record;
            switch (r.Kind) {
                case 'P': r.Copy ? SendToTrash(r.To) : MoveBack(r.To, s->from); break;
                case 'M': MoveBack(r.To, r.From); break;
                case 'T': Restore(s->trashedAt, r.From); break;
                case 'R': SendToTrash(r.To); break;
                case 'S':
                    if (Unchanged(r.From)) Count(r.From, fs_.SetTimesNoFollow(r.From, 0, r.Old1, r.Old2, false).times);
                    break;
                case 'X':
                    if (Unchanged(r.From)) Count(r.From, fs_.SetAttributesNoFollow(r.From, static_cast<std::uint32_t>(r.Old1)));
                    break;
                default: break;
            }
        }
        journal_.Complete();
    }

private:
    void Problem(const std::string& path, std::string reason) { outcome_.NotDone.push_back({path, std::move(reason)}); }

    void Count(const std::string& path, const OpResult& result) {
        if (!result) return Problem(path, result.error);
        touched_.insert(path);
        ++outcome_.Done;
    }

    // The file the run left at path is still there, as the run left it (or as this undo did).
    bool Unchanged(const std::string& path) {
        const std::optional<FileChange> change = ChangeOf(path);
        if (!change) {
            Problem(path, "It is no longer where the renaming left it");
            return false;
        }
        if (change->changedNs > changedBy_ && !touched_.count(path)) {
            Problem(path, "It was changed after the renaming");
            return false;
        }
        return true;
    }

    void MoveBack(const std::string& at, const std::string& back) {
        if (!Unchanged(at)) return;
        const OpResult moved = fs_.MoveNoReplace(at, back);
        if (!moved) return Problem(at, "It was not put back as \"" + back + "\": " + moved.error);
        outcome_.Moved.push_back({at, back});
        touched_.insert(back);
        ++outcome_.Done;
    }

    void SendToTrash(const std::string& path) {
        if (!Unchanged(path)) return;
        std::string trashedAt;
        const OpResult trashed = fs_.MoveToTrash(path, trashedAt);
        if (!trashed) return Problem(path, trashed.error);
        ++outcome_.Done;
    }

    void Restore(const std::string& trashedAt, const std::string& path) {
        if (!Unchanged(trashedAt)) return;
        const OpResult restored = fs_.RestoreFromTrash(trashedAt, path);
        if (!restored) return Problem(trashedAt, "It was not taken back out of the trash to \"" + path + "\": " + restored.error);
        outcome_.Moved.push_back({trashedAt, path});
        touched_.insert(path);
        ++outcome_.Done;
    }

    RunJournal& journal_;
    JournalingFileSystem fs_;
    std::int64_t changedBy_;
    JournalOutcome& outcome_;
    std::unordered_set<std::string> touched_;
    std::size_t position_ = 0;
};

void UndoSteps(std::vector<Step>& steps, const JournalRun& run, const char* what, std::int64_t changedBy,
               const std::string& folder, FileSystem& fs, JournalOutcome& outcome) {
    std::unique_ptr<RunJournal> journal = BeginJournal(folder, what, run, outcome);
    if (!journal) return;
    Undoing(*journal, fs, changedBy, outcome).Run(steps);
}

// Carries out the planned steps not done, with the renaming itself (swaps and chains
// included), then brings every file still under a temporary name back to its own name.
void FinishSteps(RunSteps& runSteps, const JournalRun& run, const std::string& folder, FileSystem& fs,
                 UserInterface& ui, JournalOutcome& outcome) {
    TBrxFiles files;
    TBrxPrevFiles records;
    bool copy = false;
    // The last move of each record to its planned name: whether and from where it got there.
    std::unordered_map<std::size_t, const Step*> lastMove;
    for (const Step& s : runSteps.Steps()) {
        if (s.planned || s.marker || s.record->Kind != 'M') continue;
        const JournalRecord* planned = runSteps.PlanAt(s.record->Position);
        if (planned && planned->To == s.record->To) lastMove[s.record->Position] = &s;
    }
    for (const Step& s : runSteps.Steps()) {
        // A move that failed while its record was still going on (the file in its way was to
        // be set aside next) is still due; one the run gave up on is not.
        if (s.marker || s.state != State::NotDone || (s.failed && runSteps.GivenUp(s.record->Position))) continue;
        if (!s.planned && s.record->Kind == 'M' && lastMove.count(s.record->Position) &&
            lastMove[s.record->Position] != &s)
            continue;
        const JournalRecord& r = *s.record;
        const JournalRecord* planned = s.planned ? &r : runSteps.PlanAt(r.Position);
        if (!planned || (!s.planned && (r.Kind != 'M' || planned->To != r.To))) continue;
        const std::string& from = s.planned ? s.from : r.From;
        TBrxFile entry;
        TBrxPrevFile record;
        if (!SplitFullPath(from, entry.Dir, entry.BaseName, entry.Extension) ||
            !SplitFullPath(planned->To, record.Dir, record.BaseName, record.Extension))
            continue;
        record.Index = static_cast<std::int32_t>(files.Add(entry));
        records.AddCopy(record);
        copy = planned->Copy;
    }
    if (records.Count() > 0) {
        std::unique_ptr<RunJournal> journal = BeginJournal(folder, "recovery", run, outcome);
        if (!journal) return;
        OptionsSet options;
        options.Options = DefaultOptionsRecord();
        options.Options.Transport = copy ? tpCopy : tpMove;
        options.Set(rfRecycleOnConflict, false);
        NoQuestions noQuestions(ui);
        const RenameSummary summary = ExecuteRenaming(files, options, records, fs, noQuestions, *journal);
        outcome.Done += summary.Renamed + summary.Moved + summary.Copied;
        outcome.NotDone.insert(outcome.NotDone.end(), summary.NotDone.begin(), summary.NotDone.end());
    }
    // Files set aside whose renaming never came back to them.
    std::vector<Step> back;
    for (const Step& s : runSteps.Steps()) {
        if (s.planned || s.marker || s.state == State::NotDone || s.record->Kind != 'M') continue;
        if (IsTemporaryName(s.record->To) && Present(s.record->To)) back.push_back(s);
    }
    if (back.empty()) return;
    UndoSteps(back, run, "recovery", std::numeric_limits<std::int64_t>::max(), folder, fs, outcome);
}

// A run whose journal names a step outside what the run worked on is not carried out at all.
bool Distrusted(const JournalRun& run, JournalOutcome& outcome) {
    std::string why = DistrustedStep(run);
    if (why.empty()) return false;
    outcome.NotDone.push_back({run.Path, "Nothing of this run was done: " + std::move(why)});
    return true;
}

}  // namespace

JournalOutcome UndoRun(const JournalRun& run, const std::string& journalFolder, FileSystem& fs, UserInterface&) {
    JournalOutcome outcome;
    if (Distrusted(run, outcome)) return outcome;
    RunSteps steps(run);
    UndoSteps(steps.Steps(), run, "undo", run.EndNs, journalFolder, fs, outcome);
    PruneJournals(journalFolder);
    return outcome;
}

JournalOutcome RecoverRun(const JournalRun& run, bool finish, const std::string& journalFolder, FileSystem& fs,
                          UserInterface& ui) {
    JournalOutcome outcome;
    if (Distrusted(run, outcome)) return outcome;  // the run stays cut short
    RunSteps steps(run);
    if (finish)
        FinishSteps(steps, run, journalFolder, fs, ui, outcome);
    else
        UndoSteps(steps.Steps(), run, "recovery", std::numeric_limits<std::int64_t>::max(), journalFolder, fs, outcome);
    SealJournal(run, finish ? "finished" : "put-back");
    PruneJournals(journalFolder);
    return outcome;
}

}  // namespace brx
