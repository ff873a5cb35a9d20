#include "engine/journal/journal_undo.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/path_split.h"
#include "engine/journal/journal_steps.h"
#include "engine/journal/journal_trust.h"
#include "engine/renaming/pending_moves.h"
#include "engine/journal/run_journal.h"
#include "filelist/add_file.h"
#include "platform/folder_operations.h"
#include "platform/journal_file.h"

namespace brx {

namespace {

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

// The changes to a file that make an undo leave it alone: those after the run's end (and,
// when finishing an undo cut short, before that undo began, which made the later ones).
struct ChangeWindow {
    std::int64_t After = kNever, Before = kNever;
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
    bool StopRequested() override { return ui_.StopRequested(); }
    void ProgressBegin(const std::string& label, std::size_t maximum) override { ui_.ProgressBegin(label, maximum); }
    void ProgressStep() override { ui_.ProgressStep(); }
    void ProgressEnd() override { ui_.ProgressEnd(); }

private:
    UserInterface& ui_;
    SilentUserInterface silent_;
};

std::unique_ptr<RunJournal> BeginJournal(const std::string& folder, const char* what, const JournalRun& of,
                                         bool undoes, JournalOutcome& outcome) {
    std::string why;
    std::unique_ptr<RunJournal> journal = RunJournal::Begin(folder, what, why);
    if (journal) journal->Treats(of, undoes);
    if (!journal || !journal->Open(why)) {
        outcome.NotDone.push_back({folder, "No journal can be written, so nothing was changed: " + why});
        return nullptr;
    }
    return journal;
}

void TellUnplaced(const RunSteps& steps, JournalOutcome& outcome) {
    for (const FileChain& chain : steps.Chains())
        if (!chain.At)
            outcome.NotDone.push_back({chain.Paths.front(),
                                       "Which of the names the renaming gave it holds this file cannot be told; "
                                       "it was left where it is"});
}

// The whole or partial copies a run killed while copying left under a temporary name in the
// folders it copied into: "<folder>/.brx-copy-<pid>-XXXXXX", made by the run's process.
void RemoveCopyTemporaries(const JournalRun& run, RunSteps& steps, JournalOutcome& outcome) {
    const std::string pid = ProcessOfRun(run);
    if (pid.empty()) return;
    const std::string prefix = std::string(kCopyTemporaryPrefix.substr(1)) + pid + "-";
    std::unordered_set<std::string> folders;
    for (const JournalStep& s : steps.Steps())
        if (s.Planned) folders.emplace(FolderOf(s.Record->To));
    for (const std::string& folder : folders) {
        for (const std::string& name : FilesBeginningWith(folder, prefix)) {
            const std::string path = JoinPath(folder, name);
            const std::optional<FileChange> change = ChangeOf(path);
            if (!change || change->changedNs < run.StartNs - kClockSlackNs) continue;
            if (RemoveFile(path))
                ++outcome.Done;
            else
                outcome.NotDone.push_back({path, "This unfinished copy could not be removed"});
        }
    }
}

// A move onto another file system cut short once it had set its file aside to remove it: the
// file gets its old name back, which leaves the move as one cut short after the copy. False
// (and told) when that name is taken now.
bool PutBackMovedAside(const FileChain& chain, FileSystem& fs, JournalOutcome& outcome) {
    if (chain.MovedAside.empty()) return true;
    const std::string& name = chain.Paths[*chain.At];
    if (const OpResult back = fs.MoveNoReplace(chain.MovedAside, name); !back) {
        outcome.NotDone.push_back({chain.MovedAside, "This is \"" + name + "\", set aside while it was moved to \"" +
                                                         chain.Paths[*chain.At + 1] +
                                                         "\"; it could not get its name back (" + back.error +
                                                         "), so both were kept"});
        return false;
    }
    return true;
}

// Files set aside by the run's moves onto another file system that no file of the run is
// known to be: left where they are, and told.
void TellMovedAsideLeft(const JournalRun& run, const RunSteps& steps, JournalOutcome& outcome) {
    std::unordered_set<std::string> folders, told;
    for (const FileChain& chain : steps.Chains())
        for (const std::string& path : chain.Paths) folders.emplace(FolderOf(path));
    for (const RenameProblem& p : outcome.NotDone) told.insert(p.Path);
    for (const std::string& folder : folders)
        for (const std::string& path : MovedAsideIn(folder, run))
            if (!told.count(path))
                outcome.NotDone.push_back({path, "A file the renaming set aside while moving it onto another file "
                                                 "system; which of its files it is cannot be told, so it was left here"});
}

// Takes the steps of a run back, last first.
class Undoing {
public:
    Undoing(RunJournal& journal, FileSystem& fs, ChangeWindow window, JournalOutcome& outcome)
        : journal_(journal), disk_(fs), fs_(fs, journal), window_(window), outcome_(outcome) {}

    void Run(RunSteps& steps) {
        const std::vector<FileChain>& chains = steps.Chains();
        Plan(steps);
        std::size_t position = 0;
        for (auto s = steps.Steps().rbegin(); s != steps.Steps().rend(); ++s) {
            if (s->Marker || s->State == StepState::NotDone) continue;
            journal_.At(position++);
            const JournalRecord& r = *s->Record;
            if (s->Chain != JournalStep::kNoChain) {
                const FileChain& chain = chains[s->Chain];
                const std::string& at = chain.Paths[s->Hop + 1];
                const std::string& back = chain.Paths[s->Hop];
                if (s->State == StepState::Copied) {
                    if (PutBackMovedAside(chain, disk_, outcome_)) RemoveCopy(at, back);
                }
                else
                    MoveBack(at, back, FileAt(at, chain.File));
                continue;
            }
            switch (r.Kind) {
                case RecordKind::Planned: SendToTrash(r.To); break;  // a copy
                case RecordKind::ToTrash: Restore(s->TrashedAt, r.From); break;
                case RecordKind::FromTrash: SendToTrash(r.To); break;
                case RecordKind::Times:
                    if (Unchanged(r.From))
                        Count(r.From, fs_.SetTimesNoFollow(r.From, 0, r.OldAccessed, r.OldWritten, false).times);
                    break;
                case RecordKind::Attributes:
                    if (Unchanged(r.From)) Count(r.From, fs_.SetAttributesNoFollow(r.From, r.OldAttributes));
                    break;
                default: break;
            }
        }
        // A file set aside by a move whose record was lost goes back last: that move came
        // after every step recorded, and only from its file's own old name.
        for (const FileChain& chain : chains) {
            if (chain.AsideUnrecorded.empty()) continue;
            journal_.At(position++);
            MoveBack(chain.AsideUnrecorded, chain.Paths.front(), chain.File);
        }
        journal_.Complete();
    }

private:
    // Every move back is planned at the position it is taken in, with the file it moves, and
    // so are the times and attributes put back, with those the file has: the plan reaches
    // the disk at once, and no step waits for the disk on its own.
    void Plan(RunSteps& steps) {
        const std::vector<FileChain>& chains = steps.Chains();
        const auto add = [&](const std::string& from, const std::string& to, const FileIdentity& file) -> TBrxPrevFile& {
            TBrxFile entry;
            TBrxPrevFile record;
            if (!SplitFullPath(from, entry.Dir, entry.BaseName, entry.Extension) ||
                !SplitFullPath(to, record.Dir, record.BaseName, record.Extension))
                record.Reason = "nothing planned";
            entry.Identity = file;
            record.Index = static_cast<std::int32_t>(files_.Add(entry));
            records_.AddCopy(record);
            return records_.Items(records_.Count() - 1);
        };
        for (auto s = steps.Steps().rbegin(); s != steps.Steps().rend(); ++s) {
            if (s->Marker || s->State == StepState::NotDone) continue;
            const JournalRecord& r = *s->Record;
            if (s->Chain != JournalStep::kNoChain && s->State != StepState::Copied) {
                const FileChain& chain = chains[s->Chain];
                add(chain.Paths[s->Hop + 1], chain.Paths[s->Hop], FileAt(chain.Paths[s->Hop + 1], chain.File));
            } else if (r.Kind == RecordKind::Times || r.Kind == RecordKind::Attributes) {
                TBrxPrevFile& record = add(r.From, r.From, {});
                TBrxFile& entry = files_.Items(static_cast<std::size_t>(record.Index));
                const bool times = r.Kind == RecordKind::Times;
                entry.Accessed = times ? r.NewAccessed : 0, entry.Written = times ? r.NewWritten : 0;
                record.Accessed = times ? r.OldAccessed : 0, record.Written = times ? r.OldWritten : 0;
                entry.Attributes = times ? 0 : r.NewAttributes;
                record.Attributes = times ? 0 : r.OldAttributes;
            } else {
                add({}, {}, {});
            }
        }
        for (const FileChain& chain : chains)
            if (!chain.AsideUnrecorded.empty()) add(chain.AsideUnrecorded, chain.Paths.front(), chain.File);
        journal_.Plan(files_, records_, {.Stamps = true, .Described = true});
    }

    // The file a move back takes from path: the one the run moved, unless a move onto another
    // file system brought a copy of it there, which is another file (told by the folder's device).
    FileIdentity FileAt(const std::string& path, const FileIdentity& moved) {
        if (!moved.Known()) return moved;
        const std::string folder(FolderOf(path));
        auto [device, first] = folderDevices_.try_emplace(folder);
        if (first) device->second = disk_.Identify(folder).device;
        return device->second == moved.device ? moved : disk_.Identify(path);
    }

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
        if (change->changedNs > window_.After && change->changedNs < window_.Before && !touched_.count(path)) {
            Problem(path, "It was changed after the renaming");
            return false;
        }
        return true;
    }

    // Moves the file the journal identified (where it knows it) from at back to back.
    void MoveBack(const std::string& at, const std::string& back, const FileIdentity& file) {
        if (!Unchanged(at)) return;
        if (file.Known() && disk_.Identify(at) != file)
            return Problem(at, "Another file stands there now than the renaming left; it was left where it is");
        const OpResult moved = fs_.MoveNoReplace(at, back);
        if (!moved) return Problem(at, "It was not put back as \"" + back + "\": " + moved.error);
        outcome_.Moved.push_back({at, back});
        touched_.insert(back);
        ++outcome_.Done;
    }

    // A move onto another file system cut short after its copy: the copy goes, the file stays.
    void RemoveCopy(const std::string& copy, const std::string& file) {
        if (!SameContent(copy, file)) return Problem(copy, "It is no longer a copy of \"" + file + "\"; both were kept");
        if (!RemoveFile(copy)) return Problem(copy, "This copy of \"" + file + "\" could not be removed");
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
    FileSystem& disk_;  // for what the undo's own journal need not take back
    JournalingFileSystem fs_;
    ChangeWindow window_;
    JournalOutcome& outcome_;
    std::unordered_set<std::string> touched_;
    std::unordered_map<std::string, std::uint64_t> folderDevices_;
    TBrxFiles files_;  // the planned moves back, by position
    TBrxPrevFiles records_;
};

void UndoSteps(RunSteps& steps, const JournalRun& run, const char* what, ChangeWindow window,
               const std::string& folder, FileSystem& fs, JournalOutcome& outcome) {
    TellUnplaced(steps, outcome);
    std::unique_ptr<RunJournal> journal = BeginJournal(folder, what, run, true, outcome);
    if (!journal) return;
    Undoing(*journal, fs, window, outcome).Run(steps);
    RemoveCopyTemporaries(run, steps, outcome);
    TellMovedAsideLeft(run, steps, outcome);
}

// The renaming that takes every file of the run from where it stands to where the run that
// was never cut short puts it, with the times and attributes planned for it: swaps and
// cycles go as in any renaming, and a file set aside comes back to its own new name.
class Finishing {
public:
    Finishing(RunSteps& steps, FileSystem& fs, JournalOutcome& outcome) : steps_(steps), fs_(fs), outcome_(outcome) {}

    void Run(const JournalRun& run, const std::string& folder, UserInterface& ui) {
        TellUnplaced(steps_, outcome_);
        for (const FileChain& chain : steps_.Chains()) Place(chain);
        for (const JournalStep& s : steps_.Steps()) {
            if (!s.Planned || !s.Record->Copy || s.Failed) continue;
            copy_ = true;
            if (s.State == StepState::Done)
                Add(s.Record->To, s.Record->To, {}, s.Record);
            else
                Add(s.Record->From, s.Record->To, {}, s.Record);
        }
        // Files whose times or attributes only were to change.
        for (const JournalRecord* stamps : steps_.PlannedStamps())
            if (!placed_.count(stamps->Position)) Add(stamps->From, stamps->From, fs_.Identify(stamps->From), stamps);
        RemoveCopyTemporaries(run, steps_, outcome_);
        TellMovedAsideLeft(run, steps_, outcome_);
        if (records_.Count() == 0) return;
        std::unique_ptr<RunJournal> journal = BeginJournal(folder, "recovery", run, false, outcome_);
        if (!journal) return;
        OptionsSet options;
        options.Options = DefaultOptionsRecord();
        options.Options.Transport = copy_ ? tpCopy : tpMove;
        // A file in the way goes to the trash only where the run sent it there unasked.
        options.Set(rfRecycleOnConflict, true);
        NoQuestions noQuestions(ui);
        const RenameSummary summary = ExecuteRenaming(files_, options, records_, fs_, noQuestions, *journal);
        outcome_.Done += summary.Renamed + summary.Moved + summary.Copied + summary.NewTimes + summary.NewAttributes;
        outcome_.NotDone.insert(outcome_.NotDone.end(), summary.NotDone.begin(), summary.NotDone.end());
        BackFromTemporaryNames(run, folder, ui);
    }

private:
    // A set-aside file that could not be taken on to its new name (another file took that
    // name since) goes back to the name it had before the run, where that is free: no file
    // is left under a name of the run's making.
    void BackFromTemporaryNames(const JournalRun& run, const std::string& folder, UserInterface& ui) {
        TBrxFiles files;
        TBrxPrevFiles records;
        for (const auto& [index, home] : asideHomes_) {
            const TBrxFile& left = files_.Items(index);
            if (!IsSetAsideName(left.FullPath())) continue;  // it went on
            TBrxFile entry = left;
            TBrxPrevFile record;
            if (!SplitFullPath(home, record.Dir, record.BaseName, record.Extension)) continue;
            record.Created = entry.Created, record.Accessed = entry.Accessed, record.Written = entry.Written;
            record.Attributes = entry.Attributes;
            record.Index = static_cast<std::int32_t>(files.Add(entry));
            records.AddCopy(record);
        }
        if (records.Count() == 0) return;
        std::unique_ptr<RunJournal> journal = BeginJournal(folder, "recovery", run, false, outcome_);
        if (!journal) return;
        OptionsSet options;
        options.Options = DefaultOptionsRecord();
        options.Options.Transport = tpMove;
        options.Set(rfRecycleOnConflict, false);
        NoQuestions noQuestions(ui);
        const RenameSummary summary = ExecuteRenaming(files, options, records, fs_, noQuestions, *journal);
        outcome_.Done += summary.Renamed + summary.Moved;
        outcome_.NotDone.insert(outcome_.NotDone.end(), summary.NotDone.begin(), summary.NotDone.end());
    }

    void Place(const FileChain& chain) {
        if (!chain.At) return;
        const bool planned = chain.Plan && !chain.PlanFailed;
        const std::string& target = planned ? chain.Plan->To : chain.Paths.front();
        const std::string& now = chain.AsideUnrecorded.empty() ? chain.Paths[*chain.At] : chain.AsideUnrecorded;
        const JournalRecord* plan = planned ? chain.Plan : nullptr;
        if (chain.CopiedAlso) {  // cut short between the copy onto another file system and removing the old name
            if (!PutBackMovedAside(chain, fs_, outcome_)) return;
            const std::string& copy = chain.Paths[*chain.At + 1];
            const std::string& extra = copy == target ? now : copy;
            if (!SameContent(copy, now))
                return outcome_.NotDone.push_back({copy, "It is no longer a copy of \"" + now + "\"; both were kept"});
            if (!RemoveFile(extra))
                return outcome_.NotDone.push_back({extra, "This second copy could not be removed"});
            ++outcome_.Done;
            if (copy == target) return Add(target, target, fs_.Identify(target), plan);
            return;
        }
        const std::size_t added = files_.Count();
        Add(now, target, chain.File, plan);
        if (files_.Count() > added && IsSetAsideName(now)) asideHomes_.push_back({added, chain.Paths.front()});
    }

    // A record from -> to, with the file's times and attributes now and those planned.
    void Add(const std::string& from, const std::string& to, const FileIdentity& file, const JournalRecord* plan) {
        const JournalRecord* stamps = plan ? steps_.PlannedStampsAt(plan->Position) : nullptr;
        if (plan) placed_.insert(plan->Position);
        if (from == to && !stamps) return;
        TBrxFile entry;
        TBrxPrevFile record;
        if (!SplitFullPath(from, entry.Dir, entry.BaseName, entry.Extension) ||
            !SplitFullPath(to, record.Dir, record.BaseName, record.Extension))
            return;
        entry.Identity = file;
        const FileProbe now = fs_.Probe(from);
        entry.Created = now.created, entry.Accessed = now.accessed, entry.Written = now.written;
        entry.Attributes = now.attributes;
        record.Created = now.created, record.Accessed = now.accessed, record.Written = now.written;
        record.Attributes = now.attributes;
        if (stamps && now.kind == FileProbe::Kind::Regular) {
            if (stamps->Stamps & kPlannedTimes) record.Accessed = stamps->NewAccessed, record.Written = stamps->NewWritten;
            if (stamps->Stamps & kPlannedAttributes) record.Attributes = stamps->NewAttributes;
        }
        if (from == to && record.Accessed == entry.Accessed && record.Written == entry.Written &&
            record.Attributes == entry.Attributes)
            return;
        record.Conflict = plan && plan->RecycleInTheWay;
        record.Index = static_cast<std::int32_t>(files_.Add(entry));
        records_.AddCopy(record);
    }

    RunSteps& steps_;
    FileSystem& fs_;
    JournalOutcome& outcome_;
    TBrxFiles files_;
    TBrxPrevFiles records_;
    bool copy_ = false;
    std::unordered_set<std::size_t> placed_;  // positions whose file has a record
    // Files taken on from a temporary name: their entry's index, and the name before the run.
    std::vector<std::pair<std::size_t, std::string>> asideHomes_;
};

// A run whose journal names a step outside what the run worked on is not carried out at all.
bool Distrusted(const JournalRun& run, JournalOutcome& outcome) {
    std::string why = DistrustedStep(run);
    if (why.empty()) return false;
    outcome.NotDone.push_back({run.Path, "Nothing of this run was done: " + std::move(why)});
    return true;
}

// An undo (or a putting back) cut short is finished by putting back the run it was about,
// as the disk now stands: what it put back already is no longer to be done.
void FinishUndo(const JournalRun& undo, const std::string& folder, FileSystem& fs, JournalOutcome& outcome) {
    std::string why;
    const std::optional<JournalRun> run = ReadJournal(undo.Undoes, why);
    if (!run) {
        outcome.NotDone.push_back({undo.Undoes, "The journal of the run it put back cannot be read (" + why +
                                                    "); nothing was changed"});
        return;
    }
    if (Distrusted(*run, outcome)) return;
    RunSteps steps(*run, true, fs);
    // Changes made between that run and this undo were the user's; the later ones the undo's.
    const ChangeWindow window =
        run->Complete ? ChangeWindow{run->EndNs, undo.StartNs - kClockSlackNs} : ChangeWindow{};
    UndoSteps(steps, *run, "recovery", window, folder, fs, outcome);
    if (!run->Complete) SealJournal(*run, "put-back");
}

}  // namespace

JournalOutcome UndoRun(const JournalRun& run, const std::string& journalFolder, FileSystem& fs, UserInterface&) {
    JournalOutcome outcome;
    if (Distrusted(run, outcome)) return outcome;
    RunSteps steps(run, false, fs);
    UndoSteps(steps, run, "undo", ChangeWindow{run.EndNs, kNever}, journalFolder, fs, outcome);
    PruneJournals(journalFolder);
    return outcome;
}

JournalOutcome RecoverRun(const JournalRun& run, bool finish, const std::string& journalFolder, FileSystem& fs,
                          UserInterface& ui) {
    JournalOutcome outcome;
    std::string why;
    // Recovering a newer run may have seen to this one too.
    if (const std::optional<JournalRun> now = ReadJournal(run.Path, why, true); now && now->Complete) return outcome;
    if (Distrusted(run, outcome)) return outcome;  // the run stays cut short
    if (finish && !run.Undoes.empty()) {
        FinishUndo(run, journalFolder, fs, outcome);
    } else {
        RunSteps steps(run, true, fs);
        if (finish)
            Finishing(steps, fs, outcome).Run(run, journalFolder, ui);
        else
            UndoSteps(steps, run, "recovery", ChangeWindow{}, journalFolder, fs, outcome);
    }
    SealJournal(run, finish ? "finished" : "put-back");
    PruneJournals(journalFolder);
    return outcome;
}

}  // namespace brx
