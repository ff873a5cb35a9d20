// ExecuteRenaming: carrying out a preview on disk.
#include "engine/renaming/renaming.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/path_split.h"
#include "base/printable_text.h"
#include "engine/renaming/pending_moves.h"
#include "engine/preview/record_paths.h"
#include "engine/journal/run_journal.h"
#include "filelist/add_file.h"
#include "platform/file_attributes.h"

namespace brx {

namespace {

constexpr const char* kBusyMessage =
    "Brixtol was not able to rename a file.\r\nThe cause is probably that the file is busy.\r\n"
    "This might interfere with the following operations,\r\nBut Brixtol will still continue renaming.";
constexpr const char* kConflictCaption = "Name conflict";
constexpr const char* kConflictQuestion =
    "Brixtol encoutered an unexpected name conflict.\r\nThis means that some filenames are changed since the "
    "files\r\nwere imported into Brixtol's file list. If possible, the\r\nexisting file will be deleted to "
    "Recycle Bin, else the\r\nfile which is being renamed will be deleted to Recycle Bin.\r\n\r\nIs this OK? "
    "Press cancel to stop renaming.";

std::string NotRecycledMessage(const std::string& from, const std::string& to) {
    return "Brixtol could not delete the existing file\r\n" + PrintableText(to) +
           "\r\nto the Recycle Bin, so the file\r\n" + PrintableText(from) +
           "\r\nwas not renamed.\r\nThis might interfere with the following operations,\r\n"
           "But Brixtol will still continue renaming.";
}

// The folder a path names its file in, as a file of its own (the "/." follows a symlink).
std::string FolderItself(const std::string& path) { return std::string(FolderOf(path)) + "/."; }

// Times and attributes of one file: what it has and what it is to get.
struct Stamps {
    FILETIME created = 0, accessed = 0, written = 0;
    std::uint32_t attributes = 0;
};

enum class Outcome { Done, NotDone, Cancelled };

// What stands at a new name that a move could not take.
enum class InTheWay {
    Nothing,      // no file: the move failed for another reason
    Itself,       // the very directory entry being moved, spelled another way ("dir/./a")
    AnotherName,  // the file being moved under another name: a hard link, or a file system
                  // that ignores letter case
    ListFile,     // a file this run renames, moves or copies, or one it put there
    Stranger,     // a file the run knows nothing of: a real conflict
};

class Renaming {
public:
    Renaming(TBrxFiles& files, const OptionsSet& options, TBrxPrevFiles& prevFiles, FileSystem& fs, UserInterface& ui,
             RunJournal* journal)
        : files_(files), options_(options), prevFiles_(prevFiles), fs_(fs), ui_(ui), journal_(journal),
          pending_(files, prevFiles, options.Options.Transport, fs), movedByRun_(prevFiles.Count()) {}

    RenameSummary Run() {
        for (std::size_t i = 0; i < prevFiles_.Count(); ++i) {
            if (i % 10 == 9) {
                ui_.ProcessPendingMessages();
                stopping_ = stopping_ || ui_.StopRequested();
            }
            // A stop comes between two records, once no file waits under a temporary name
            // for a record still to come: a chain of moves is finished first.
            if (stopping_ && !pending_.AnyAsideFrom(i)) {
                Cancel(i);
                break;
            }
            if (journal_) journal_->At(i);
            if (CarryOut(i) == Outcome::Cancelled) {
                Cancel(i);
                break;
            }
            ui_.ProgressStep();
        }
        return std::move(summary_);
    }

private:
    void NotDone(const std::string& path, std::string reason) {
        summary_.NotDone.push_back({path, std::move(reason)});
    }

    TBrxFile* EntryOf(const TBrxPrevFile& record) {
        if (record.Index < 0 || static_cast<std::size_t>(record.Index) >= files_.Count()) return nullptr;
        return &files_.Items(static_cast<std::size_t>(record.Index));
    }

    Outcome CarryOut(std::size_t position) {
        TBrxPrevFile& record = prevFiles_.Items(position);
        TBrxFile* entry = EntryOf(record);
        if (!entry) {
            NotDone(record.NewPath(), "Its entry is no longer in the file list");
            return Outcome::NotDone;
        }
        AssignFullPath(original_, *entry);
        const std::string& original = original_;
        if (record.LeftAlone()) {
            NotDone(original, record.Reason);
            return Outcome::NotDone;
        }
        // A file found busy by the preview and still busy now is left alone, as the busy
        // message tells the user: it was asked to be freed, not to be renamed while in use.
        if (record.Busy) {
            if (fs_.IsBusy(original, true)) {
                if (HasPlannedChange(record, *entry)) {
                    ui_.ShowMessage(kBusyMessage);
                    NotDone(original, "It is still busy (open in another program, or gone); it was left as it is");
                }
                return Outcome::NotDone;
            }
            record.Busy = false;
        }
        const std::string* aside = pending_.AsideAt(position);
        const std::string& from = aside ? *aside : original;
        AssignNewPath(to_, record);
        const std::string& to = to_;
        if (from != to) {
            const Outcome moved = Move(position, record, from, to, original);
            if (moved != Outcome::Done) {
                if (aside) PutBack(*entry, from, original, moved == Outcome::Cancelled);
                return moved;
            }
            // A handle is copied only when it names another text: no shared count is touched
            // for a file that stays in its folder with its extension.
            if (entry->Dir != record.Dir) entry->Dir = record.Dir;
            entry->BaseName = record.BaseName;
            if (entry->Extension != record.Extension) entry->Extension = record.Extension;
            if (options_.Options.Transport == tpCopy) entry->Identity = {};  // it names the copy now
            movedByRun_[position] = true;
            CountTransport();
        }
        // A file still found busy by the preview gets no times or attributes, moved or not.
        if (!record.Busy) SetStamps(record, *entry, to);
        return Outcome::Done;
    }

    void CountTransport() {
        if (sourceKept_) return;  // a copy whose source stayed: listed as not done, not moved
        switch (options_.Options.Transport) {
            case tpMove: ++summary_.Moved; break;
            case tpCopy: ++summary_.Copied; break;
            default: ++summary_.Renamed; break;
        }
    }

    // Renames, moves or copies the file of record from "from" to "to"; nothing is replaced.
    Outcome Move(std::size_t position, TBrxPrevFile& record, const std::string& from, const std::string& to,
                 const std::string& original) {
        const std::uint8_t transport = options_.Options.Transport;
        sourceKept_ = false;
        // The move itself tells whether the new name is free: no test before it.
        OpResult moved = FirstTransport(transport, from, to);
        if (moved) return Transported(moved, to);
        if (pending_.SetAside(to, position) && (moved = TransportFile(fs_, transport, from, to)))
            return Transported(moved, to);

        // Only a file that really is in the way is a conflict; only a stranger to this run
        // may go to the recycle bin.
        switch (WhatIsInTheWay(position, from, to)) {
            case InTheWay::Nothing: return Failed(record, original, moved.error);
            case InTheWay::Itself: return Outcome::Done;
            case InTheWay::AnotherName:
                return Failed(record, original, "\"" + to + "\" already names this same file; it was not renamed");
            case InTheWay::ListFile:
                return Failed(record, original, "The file in the way, \"" + to +
                                                    "\", is a file of this renaming; it was not renamed");
            case InTheWay::Stranger: break;
        }
        if (!(record.Conflict && options_.Has(rfRecycleOnConflict)) &&
            ui_.Ask(kConflictCaption, kConflictQuestion, Icon::Exclamation, Buttons::OkCancel) != Answer::Ok)
            return Outcome::Cancelled;
        return Resolve(record, from, to, original);
    }

    Outcome Failed(TBrxPrevFile& record, const std::string& original, std::string reason) {
        record.Busy = true;
        NotDone(original, std::move(reason));
        return Outcome::NotDone;
    }

    // Looked at only after a failed move, so a run without conflicts costs no extra call.
    InTheWay WhatIsInTheWay(std::size_t position, const std::string& from, const std::string& to) {
        if (!fs_.Exists(to)) return InTheWay::Nothing;
        const FileIdentity there = fs_.Identify(to);
        if (there.Known() && there == fs_.Identify(from)) {
            const bool sameEntry = FileNameOf(from) == FileNameOf(to) &&
                                   fs_.Identify(FolderItself(from)) == fs_.Identify(FolderItself(to));
            return sameEntry ? InTheWay::Itself : InTheWay::AnotherName;
        }
        if ((there.Known() && RunFiles().count(there)) || PutThereByThisRun(to, position)) return InTheWay::ListFile;
        return InTheWay::Stranger;
    }

    // The files of every record of this run, as they were added. A move keeps a file's
    // identity, so this also names each file this run has moved meanwhile.
    const std::unordered_set<FileIdentity, FileIdentityHash>& RunFiles() {
        if (!runFilesIndexed_) {
            runFilesIndexed_ = true;
            for (std::size_t p = 0; p < prevFiles_.Count(); ++p)
                if (const TBrxFile* entry = EntryOf(prevFiles_.Items(p)); entry && entry->Identity.Known())
                    runFiles_.insert(entry->Identity);
        }
        return runFiles_;
    }

    // A rename within one folder goes by names relative to the folder, held open for the
    // records that follow in it (a list comes folder by folder).
    OpResult FirstTransport(std::uint8_t transport, const std::string& from, const std::string& to) {
        const std::string_view dir = SplitAtLastSlash(from).folder;
        if (transport == tpCopy || dir.empty() || dir != SplitAtLastSlash(to).folder)
            return TransportFile(fs_, transport, from, to);
        if (!folder_ || folder_->Path() != dir) folder_.emplace(std::string(dir));
        return fs_.MoveInFolder(*folder_, from, to);
    }

    // A conflict: the file in the way goes to the recycle bin, then the file takes its place.
    // When the file in the way cannot be recycled, both stay where they are.
    Outcome Resolve(TBrxPrevFile& record, const std::string& from, const std::string& to,
                    const std::string& original) {
        record.Busy = false;
        if (OpResult recycled = RecycleFile(fs_, to); !recycled) {
            ui_.ShowMessage(NotRecycledMessage(from, to));
            return Failed(record, original, "The file in the way could not be moved to the Recycle Bin: " + recycled.error);
        }
        ++summary_.Recycled;
        const OpResult moved = TransportFile(fs_, options_.Options.Transport, from, to);
        if (!moved) return Failed(record, original, "The file in the way went to the Recycle Bin, but " + moved.error);
        return Transported(moved, to);
    }

    // A move or copy that went through but could not keep everything (the owner, extended
    // attributes, or the source that changed meanwhile) is listed with what it left undone.
    Outcome Transported(const OpResult& moved, const std::string& to) {
        sourceKept_ = moved.sourceKept;
        if (!moved.shortfall.empty()) NotDone(to, moved.shortfall);
        return Outcome::Done;
    }

    // True when an earlier record of this run renamed, moved or copied its file to path: that
    // file is the list's own, and sending it to the recycle bin would leave its entry naming
    // another file.
    bool PutThereByThisRun(const std::string& path, std::size_t position) {
        if (!targetsIndexed_) {
            targetsIndexed_ = true;
            for (std::size_t p = 0; p < prevFiles_.Count(); ++p) targets_.emplace(prevFiles_.Items(p).NewPath(), p);
        }
        const auto [first, last] = targets_.equal_range(path);
        for (auto at = first; at != last; ++at)
            if (at->second < position && movedByRun_[at->second]) return true;
        return false;
    }

    // The file of a record that could not go on after being set aside goes back to its own
    // name; where that is taken, its entry names the file where it is.
    void PutBack(TBrxFile& entry, const std::string& aside, const std::string& original, bool cancelled) {
        if (fs_.MoveNoReplace(aside, original)) return;
        SplitFullPath(aside, entry.Dir, entry.BaseName, entry.Extension);
        NotDone(original, std::string(cancelled ? "The renaming was cancelled" : "It could not be renamed") +
                              "; the file was left under the temporary name \"" + aside + "\"");
    }

    // What the file has now and what the record plans for it. An entry that was busy when it
    // was added holds zeros instead of the file's values: the file's own values stand in for
    // them, so that nothing the options set does not change is changed.
    bool PlanStamps(const TBrxPrevFile& record, const TBrxFile& entry, const std::string& path, Stamps& now,
                    Stamps& planned) {
        now = {entry.Created, entry.Accessed, entry.Written, entry.Attributes};
        planned = {record.Created, record.Accessed, record.Written, record.Attributes};
        if (!entry.Busy) return true;
        const FileProbe probe = fs_.Probe(path);
        if (probe.kind != FileProbe::Kind::Regular || probe.busy) return false;
        now = {probe.created, probe.accessed, probe.written, probe.attributes};
        const TOptionsRecord& o = options_.Options;
        if (!(o.DateSet & dbCreated)) planned.created = now.created;
        if (!(o.DateSet & dbAccessed)) planned.accessed = now.accessed;
        if (!(o.DateSet & dbWritten)) planned.written = now.written;
        planned.attributes = PlanAttributes(now.attributes, o);
        return true;
    }

    // The set times the preview found to be no time a file can have: never set, always told.
    void ReportRefusedTimes(const TBrxPrevFile& record, const std::string& path) {
        static constexpr std::pair<std::uint8_t, const char*> kNames[] = {
            {dbCreated, "creation"}, {dbAccessed, "last-access"}, {dbWritten, "last-write"}};
        for (const auto& [bit, name] : kNames)
            if (record.TimesRefused & bit)
                NotDone(path, std::string("Its ") + name +
                                  " time was not set: the options set's time is no time a file can have");
    }

    // Whether the options set changes any time or attribute at all. When not, a file that
    // could not be examined when added (busy, or no descriptor free) misses nothing. Other
    // files go by their record, which also carries the times a recovery finishes.
    bool PlansStamps() const {
        const TOptionsRecord& o = options_.Options;
        // Attributes change where the mask holds one of the changeable ones; then PlanAttributes
        // changes either the value with every bit clear or the one with every bit set.
        return (o.DateSet & (dbCreated | dbAccessed | dbWritten)) != 0 || PlanAttributes(0, o) != 0 ||
               PlanAttributes(~0u, o) != ~0u;
    }

    // Times and attributes, each only when it differs from what the file has.
    void SetStamps(const TBrxPrevFile& record, const TBrxFile& entry, const std::string& path) {
        ReportRefusedTimes(record, path);
        if (entry.Busy && !PlansStamps()) return;
        Stamps now, planned;
        if (!PlanStamps(record, entry, path, now, planned)) {
            NotDone(path, "Its times and attributes were not set: the file cannot be examined");
            return;
        }
        const bool newCreated = planned.created != now.created;
        if (planned.accessed != now.accessed || planned.written != now.written) {
            const SetTimesResult set =
                fs_.SetTimes(path, planned.created, planned.accessed, planned.written, newCreated);
            if (set.times)
                ++summary_.NewTimes;
            else
                NotDone(path, "Its times were not set: " + set.times.error);
        }
        if (newCreated) summary_.CreationTimeNotSet.push_back(path);
        if (planned.attributes != now.attributes) {
            if (OpResult set = fs_.SetAttributes(path, planned.attributes))
                ++summary_.NewAttributes;
            else
                NotDone(path, "Its attributes were not set: " + set.error);
        }
    }

    static bool HasPlannedChange(const TBrxPrevFile& record, const TBrxFile& entry) {
        return entry.FullPath() != record.NewPath() || entry.Created != record.Created ||
               entry.Accessed != record.Accessed || entry.Written != record.Written ||
               entry.Attributes != record.Attributes;
    }

    // Cancel in the question at position, or a stop before it: that record and all later ones
    // stay as they are.
    void Cancel(std::size_t position) {
        summary_.Cancelled = true;
        for (std::size_t later : pending_.AsideAfter(position)) {
            TBrxFile* entry = EntryOf(prevFiles_.Items(later));
            PutBack(*entry, *pending_.AsideAt(later), entry->FullPath(), true);
        }
        for (std::size_t p = position; p < prevFiles_.Count(); ++p) {
            const TBrxPrevFile& record = prevFiles_.Items(p);
            const TBrxFile* entry = EntryOf(record);
            if (entry && HasPlannedChange(record, *entry)) NotDone(entry->FullPath(), kCancelledReason);
        }
    }

    TBrxFiles& files_;
    const OptionsSet& options_;
    TBrxPrevFiles& prevFiles_;
    FileSystem& fs_;
    UserInterface& ui_;
    RunJournal* journal_;
    PendingMoves pending_;
    std::optional<OpenFolder> folder_;  // the folder of the last rename within one
    std::string original_, to_;  // the paths of the record carried out, their room kept for the next
    std::vector<bool> movedByRun_;  // per record position: its file was put at its new path
    bool sourceKept_ = false;       // the last transport copied but had to keep its source
    bool targetsIndexed_ = false;
    bool stopping_ = false;  // the user asked to stop: at the next record where that is clean
    bool runFilesIndexed_ = false;
    std::unordered_set<FileIdentity, FileIdentityHash> runFiles_;
    std::unordered_multimap<std::string, std::size_t> targets_;  // new path -> record positions
    RenameSummary summary_;
};

RenameSummary Execute(TBrxFiles& files, const OptionsSet& options, TBrxPrevFiles& prevFiles, FileSystem& fs,
                       UserInterface& ui, RunJournal* journal) {
    if (files.Count() == 0) return {};
    ProgressScope progress(ui, kRenamingLabel, prevFiles.Count());
    prevFiles.Sort(skIndex, ui);
    if (!journal) return Renaming(files, options, prevFiles, fs, ui, nullptr).Run();
    journal->Plan(files, prevFiles, {options.Options.Transport == tpCopy, true, options.Has(rfRecycleOnConflict)});
    JournalingFileSystem journaled(fs, *journal);
    return Renaming(files, options, prevFiles, journaled, ui, journal).Run();
}

}  // namespace

OpResult TransportFile(FileSystem& fs, std::uint8_t transport, const std::string& oldPath,
                       const std::string& newPath) {
    return transport == tpCopy ? fs.CopyNoReplace(oldPath, newPath) : fs.MoveNoReplace(oldPath, newPath);
}

OpResult RecycleFile(FileSystem& fs, const std::string& path) {
    std::string trashedAt;
    return fs.MoveToTrash(path, trashedAt);
}

RenameSummary ExecuteRenaming(TBrxFiles& files, const OptionsSet& options, TBrxPrevFiles& prevFiles,
                               FileSystem& fs, UserInterface& ui) {
    return Execute(files, options, prevFiles, fs, ui, nullptr);
}

RenameSummary ExecuteRenaming(TBrxFiles& files, const OptionsSet& options, TBrxPrevFiles& prevFiles,
                               FileSystem& fs, UserInterface& ui, RunJournal& journal) {
    RenameSummary summary = Execute(files, options, prevFiles, fs, ui, &journal);
    journal.Complete();
    return summary;
}

}  // namespace brx
