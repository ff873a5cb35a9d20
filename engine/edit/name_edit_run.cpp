#include "engine/edit/name_edit_run.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/renaming/pending_moves.h"
#include "engine/journal/run_journal.h"
#include "filelist/add_file.h"

namespace brx {

namespace {

constexpr const char* kConfirmCaption = "Confirmation";
constexpr const char* kConfirmQuestion = "Do you really want to rename the files?";
constexpr const char* kWarningCaption = "Warning";
constexpr const char* kMoreLines =
    "The number of edited filenames are greater than the\r\nnumber of files in the file list. Rename anyway?";
constexpr const char* kFewerLines =
    "The number of edited filenames are smaller than the\r\nnumber of files in the file list. Rename anyway?";
constexpr const char* kOverwriteCaption = "The file already exists!";
constexpr const char* kOverwriteQuestion = "Do you wish to overwrite ";

// What became of one pair.
enum class Fate { Kept, Renamed, Dropped, LeftAside };

class NameEditRun {
public:
    NameEditRun(TBrxFiles& files, const std::vector<EditedPair>& pairs, FileSystem& fs, UserInterface& ui,
                RunJournal* journal)
        : files_(files), fs_(fs), ui_(ui), journal_(journal) {
        for (const EditedPair& pair : pairs) {
            if (!pair.New.Refusal.empty()) {
                NotDone(pair.OldPath, pair.New.Refusal);
                continue;
            }
            TBrxPrevFile record;
            record.Index = static_cast<std::int32_t>(pair.Index);
            SplitFullPath(pair.New.NewPath, record.Dir, record.BaseName, record.Extension);
            records_.AddCopy(record);
        }
        fates_.assign(records_.Count(), Fate::Kept);
    }

    // Carries out every record; the list is changed only afterwards, so that the records'
    // indices name their entries throughout.
    RenameSummary Run(std::vector<std::string>& lines) {
        {
            ProgressScope progress(ui_, kRenamingLabel, records_.Count());
            CarryOutAll();
        }
        ApplyToList(lines);
        return std::move(summary_);
    }

private:
    void CarryOutAll() {
        PendingMoves pending(files_, records_, tpLeave, fs_);
        bool stopping = false;  // the user asked to stop: at the next record where that is clean
        if (journal_) journal_->Plan(files_, records_, {});
        for (std::size_t q = 0; q < records_.Count(); ++q) {
            if (q % 10 == 9) {
                ui_.ProcessPendingMessages();
                stopping = stopping || ui_.StopRequested();
            }
            // A stop comes between two records, once no file waits under a temporary name
            // for a record still to come: a chain of moves is finished first.
            if (stopping && !pending.AnyAsideFrom(q)) {
                Cancel(pending, q);
                break;
            }
            if (journal_) journal_->At(q);
            if (!CarryOut(pending, q)) {
                Cancel(pending, q);
                break;
            }
            ui_.ProgressStep();
        }
    }

    void NotDone(const std::string& path, std::string reason) {
        summary_.NotDone.push_back({path, std::move(reason)});
    }

    // False when the user cancelled the run at this record.
    bool CarryOut(PendingMoves& pending, std::size_t q) {
        const TBrxPrevFile& record = records_.Items(q);
        const std::string original = OldPath(q);
        const std::string* aside = pending.AsideAt(q);
        const std::string from = aside ? *aside : original;
        const std::string to = record.NewPath();
        OpResult moved = fs_.MoveNoReplace(from, to);
        if (!moved && pending.SetAside(to, q)) moved = fs_.MoveNoReplace(from, to);
        if (moved) return Renamed(q, record, moved);

        if (!fs_.Exists(to)) {
            // Nothing in the way: the file cannot be renamed at all and leaves the list.
            NotDone(original, moved.error + "; it was taken off the list");
            if (aside) PutBack(q, *aside, original, false);
            if (fates_[q] == Fate::Kept) fates_[q] = Fate::Dropped;
            return true;
        }
        const std::string refusal = InTheWayRefusal(from, to);
        if (refusal.empty()) {
            switch (ui_.Ask(kOverwriteCaption, kOverwriteQuestion + to, Icon::None, Buttons::YesNoCancel)) {
                case Answer::Yes:
                    if (Overwrite(q, record, from, to, original)) return true;
                    break;
                case Answer::No:
                    NotDone(original, "A file of the new name \"" + to + "\" exists and was kept");
                    break;
                default:
                    if (aside) PutBack(q, *aside, original, false);
                    return false;
            }
        } else {
            NotDone(original, refusal);
        }
        if (aside) PutBack(q, *aside, original, false);
        return true;
    }

    // Why the file in the way must not go to the recycle bin: it is the file itself (a
    // case-only rename where letter case does not count, a hard link), a file of this list
    // that this run has just put there, or one this run renames (by identity, however its
    // path is spelled, also through another hard link). Empty when it may.
    std::string InTheWayRefusal(const std::string& from, const std::string& to) {
        const FileIdentity self = fs_.Identify(from);
        const FileIdentity there = fs_.Identify(to);
        if (self.Known() && self == there) return "\"" + to + "\" names the file itself; it was not renamed";
        if (placed_.count(to)) return "Another file of the list was given the name \"" + to + "\" in this run";
        if (there.Known() && RunFiles().count(there))
            return "The file in the way, \"" + to + "\", is a file of this renaming; it was not renamed";
        return {};
    }

    // The files of the run's records, as they were added; a move keeps a file's identity.
    const std::unordered_set<FileIdentity, FileIdentityHash>& RunFiles() {
        if (!runFilesIndexed_) {
            runFilesIndexed_ = true;
            for (std::size_t q = 0; q < records_.Count(); ++q)
                if (const FileIdentity& id = files_.Items(static_cast<std::size_t>(records_.Items(q).Index)).Identity;
                    id.Known())
                    runFiles_.insert(id);
        }
        return runFiles_;
    }

    // "Yes" to overwrite: the file in the way goes to the recycle bin, then the file takes
    // its name. False when either step failed (the file keeps its name; it was reported).
    bool Overwrite(std::size_t q, const TBrxPrevFile& record, const std::string& from, const std::string& to,
                   const std::string& original) {
        if (const OpResult recycled = RecycleFile(fs_, to); !recycled) {
            NotDone(original, "The file in the way could not be moved to the Recycle Bin: " + recycled.error);
            return false;
        }
        ++summary_.Recycled;
        const OpResult moved = fs_.MoveNoReplace(from, to);
        if (!moved) {
            NotDone(original, "The file in the way went to the Recycle Bin, but " + moved.error);
            return false;
        }
        return Renamed(q, record, moved);
    }

    bool Renamed(std::size_t q, const TBrxPrevFile& record, const OpResult& moved) {
        fates_[q] = Fate::Renamed;
        const std::string to = record.NewPath();
        placed_.insert(to);
        // A copy whose source had to stay is listed as not done below, and not counted.
        if (!moved.sourceKept) {
            if (files_.Items(static_cast<std::size_t>(record.Index)).Dir == record.Dir)
                ++summary_.Renamed;
            else
                ++summary_.Moved;
        }
        if (!moved.shortfall.empty()) NotDone(to, moved.shortfall);
        return true;
    }

    // A set-aside file that goes no further returns to its own name. Where that is taken, a
    // cancelled one takes its new name when that is free (the other half of a swap or cycle
    // is done); otherwise it stays under the temporary name, which its entry then names.
    void PutBack(std::size_t q, const std::string& aside, const std::string& original, bool cancelled) {
        if (fs_.MoveNoReplace(aside, original)) return;
        if (cancelled) {
            if (const OpResult moved = fs_.MoveNoReplace(aside, records_.Items(q).NewPath())) {
                Renamed(q, records_.Items(q), moved);
                return;
            }
        }
        fates_[q] = Fate::LeftAside;
        leftAt_.emplace(q, aside);
        NotDone(original, "The file was left under the temporary name \"" + aside + "\"");
    }

    std::string OldPath(std::size_t q) const {
        return files_.Items(static_cast<std::size_t>(records_.Items(q).Index)).FullPath();
    }

    // Cancel at record q (in its question, or a stop before it): it and all later ones stay
    // as they are.
    void Cancel(PendingMoves& pending, std::size_t q) {
        summary_.Cancelled = true;
        for (std::size_t later : pending.AsideAfter(q)) PutBack(later, *pending.AsideAt(later), OldPath(later), true);
        for (std::size_t p = q; p < records_.Count(); ++p)
            if (fates_[p] == Fate::Kept) NotDone(OldPath(p), kCancelledReason);
    }

    // Renamed files get new entries (probed again, in one batch) in their old places;
    // dropped files leave the list and their lines leave the text.
    void ApplyToList(std::vector<std::string>& lines) {
        std::vector<std::string> newPaths;
        for (std::size_t q = 0; q < records_.Count(); ++q)
            if (fates_[q] == Fate::Renamed) newPaths.push_back(records_.Items(q).NewPath());
        TBrxFiles probed;
        AddFiles(probed, newPaths);
        std::size_t next = 0;  // AddFiles keeps the order and skips what it cannot add
        std::vector<std::size_t> dropped;
        for (std::size_t q = 0; q < records_.Count(); ++q) {
            const TBrxPrevFile& record = records_.Items(q);
            TBrxFile& entry = files_.Items(static_cast<std::size_t>(record.Index));
            if (fates_[q] == Fate::Dropped) {
                dropped.push_back(static_cast<std::size_t>(record.Index));
            } else if (fates_[q] == Fate::LeftAside) {
                SplitFullPath(leftAt_.at(q), entry.Dir, entry.BaseName, entry.Extension);
            } else if (fates_[q] == Fate::Renamed) {
                if (next < probed.Count() && probed.Items(next).FullPath() == record.NewPath()) {
                    entry = probed.Items(next++);
                } else {  // gone again at once: the entry still names where it went
                    entry.Dir = record.Dir;
                    entry.BaseName = record.BaseName;
                    entry.Extension = record.Extension;
                }
            }
        }
        if (dropped.empty()) return;
        // In one pass: a long list may lose many lines.
        std::vector<bool> gone(lines.size(), false);
        for (std::size_t index : dropped) gone[index] = true;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (!gone[i]) lines[kept++] = std::move(lines[i]);
        lines.resize(kept);
        files_.DeleteMany(std::move(dropped));
    }

    TBrxFiles& files_;
    FileSystem& fs_;
    UserInterface& ui_;
    RunJournal* journal_;
    TBrxPrevFiles records_;   // one per pair with a usable new path, in list order
    std::vector<Fate> fates_;  // per record
    std::unordered_map<std::size_t, std::string> leftAt_;  // record -> temporary path, for LeftAside
    std::unordered_set<std::string> placed_;  // new paths this run has put a file at
    bool runFilesIndexed_ = false;
    std::unordered_set<FileIdentity, FileIdentityHash> runFiles_;
    RenameSummary summary_;
};

}  // namespace

std::vector<EditedPair> PlanEditedNames(const TBrxFiles& files, std::uint8_t parts,
                                         const std::vector<std::string>& lines) {
    std::vector<EditedPair> pairs;
    const std::size_t k = std::min(files.Count(), lines.size());
    for (std::size_t i = 0; i < k; ++i) {
        const TBrxFile& entry = files.Items(i);
        if (lines[i] == EditLine(entry, parts)) continue;
        EditedPair pair{i, entry.FullPath(), NewPathFromLine(entry, parts, lines[i])};
        if (pair.New.Refusal.empty() && pair.New.NewPath == pair.OldPath) continue;
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

NameEditResult RenameFromEditedNames(TBrxFiles& files, std::uint8_t parts, std::vector<std::string> lines,
                                      FileSystem& fs, UserInterface& ui, const JournalStarter& startJournal) {
    NameEditResult result;
    if (ui.Ask(kConfirmCaption, kConfirmQuestion, Icon::Question, Buttons::YesNo) != Answer::Yes) return result;
    const std::size_t n = files.Count(), m = lines.size();
    if (m != n && ui.Ask(kWarningCaption, m > n ? kMoreLines : kFewerLines, Icon::Exclamation,
                         Buttons::OkCancel) != Answer::Ok)
        return result;
    result.Started = true;
    const std::unique_ptr<RunJournal> started = startJournal ? startJournal() : nullptr;
    RunJournal* journal = started.get();
    std::optional<JournalingFileSystem> journaled;
    if (journal) journaled.emplace(fs, *journal);
    result.Summary =
        NameEditRun(files, PlanEditedNames(files, parts, lines), journaled ? *journaled : fs, ui, journal).Run(lines);
    if (journal) journal->Complete();
    result.Lines = std::move(lines);
    return result;
}

}  // namespace brx
