#include "engine/journal/run_journal.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <unordered_set>

#include "base/path_split.h"
#include "engine/preview/new_path_index.h"
#include "engine/preview/ordered_text.h"
#include "engine/renaming/pending_moves.h"
#include "engine/preview/record_paths.h"
#include "platform/folder_operations.h"
#include "platform/process.h"
#include "platform/trash.h"

namespace brx {

namespace {

constexpr std::size_t kWriteSize = 1 << 20;  // the plan goes out in writes of about this size

#ifdef BRIXTOL_TEST_HOOKS
// Test-only: BRIXTOL_JOURNAL_TEST_KILL_AFTER=k makes the program kill itself (SIGKILL) right
// after its k-th disk step of a journaled run, for the crash tests. Unset, it does nothing.
std::uint64_t KillAfterFromEnvironment() {
    const std::string value = EnvironmentValue("BRIXTOL_JOURNAL_TEST_KILL_AFTER");
    return value.empty() ? 0 : std::strtoull(value.c_str(), nullptr, 10);
}
#else
constexpr std::uint64_t KillAfterFromEnvironment() { return 0; }
#endif

// Journal names sort by their start: the clock in nanoseconds, then the process.
std::string JournalName() {
    const std::string ns = std::to_string(NowNs());
    return std::string(20 - std::min<std::size_t>(20, ns.size()), '0') + ns + "-" + std::to_string(ProcessId()) +
           std::string(kJournalSuffix);
}

// Whether record plans other times (kPlannedTimes) or attributes (kPlannedAttributes) than
// its entry has; none for a file busy when it was added or found busy by the preview.
std::uint8_t PlannedStampsOf(const TBrxFile& entry, const TBrxPrevFile& record) {
    if (entry.Busy || record.Busy) return 0;
    return (record.Accessed != entry.Accessed || record.Written != entry.Written ? kPlannedTimes : 0) |
           (record.Attributes != entry.Attributes ? kPlannedAttributes : 0);
}

}  // namespace

RunJournal::RunJournal(std::string path) : path_(std::move(path)), killAfter_(KillAfterFromEnvironment()) {}

std::unique_ptr<RunJournal> RunJournal::Begin(const std::string& folder, const std::string& what,
                                              std::string& why) {
    if (folder.empty() || !FolderTakesFiles(folder)) {
        why = folder.empty() ? "the journal folder cannot be created" : "files cannot be made in " + folder;
        return nullptr;
    }
    if (why = JournalFolderDistrust(folder); !why.empty()) return nullptr;
    std::unique_ptr<RunJournal> journal(new RunJournal(folder + "/" + JournalName()));
    journal->buffer_ = std::string(kJournalMagic) + "\t1\t" + what + "\t" + std::to_string(NowNs()) + "\n";
    return journal;
}

bool RunJournal::Open(std::string& why) {
    if (file_) return true;
    if (failed_) {
        why = "it could not be written before";
        return false;
    }
    file_ = JournalFile::Create(path_, why);
    if (!file_) {
        failed_ = true;
        return false;
    }
    // What is buffered goes out with it (a header at least): a journal is never empty.
    if (!file_->Append(buffer_)) failed_ = true;
    buffer_.clear();
    return true;
}

void RunJournal::Describe(const std::string& folder, std::size_t files) {
    buffer_ += "D\t";
    AppendEscaped(buffer_, folder);
    buffer_ += "\t" + std::to_string(files) + "\n";
}

void RunJournal::Treats(const JournalRun& run, bool undoes) {
    if (undoes) {
        buffer_ += "U\t";
        AppendEscaped(buffer_, run.Path);
        buffer_ += '\n';
    }
    Describe(run.Folder, run.Files);
    for (const JournalFolderName& folder : run.Folders) NameFolder(folder.Path, {folder.Device, folder.Inode});
    if (run.Folders.empty()) {  // a journal of an older version: the folders of its plan
        std::unordered_set<std::string> named;
        for (const JournalRecord& r : run.Records)
            if (r.Kind == RecordKind::Planned)
                for (const std::string* path : {&r.From, &r.To})
                    if (named.insert(std::string(FolderOf(*path))).second) NameFolder(std::string(FolderOf(*path)), {});
    }
}

void RunJournal::NameFolder(const std::string& folder, FileIdentity identity) {
    buffer_ += "W\t" + std::to_string(identity.device) + "\t" + std::to_string(identity.inode) + "\t";
    AppendEscaped(buffer_, folder);
    buffer_ += '\n';
}

void RunJournal::Plan(const TBrxFiles& files, const TBrxPrevFiles& records, Carrying how) {
    const bool copy = how.Copy, stamps = how.Stamps;
    copy_ = copy;
    files_ = &files;
    records_ = &records;
    state_.assign(records.Count(), 0);
    const auto entryOf = [&](const TBrxPrevFile& record) -> const TBrxFile* {
        if (record.Index < 0 || static_cast<std::size_t>(record.Index) >= files.Count() || record.LeftAlone())
            return nullptr;
        return &files.Items(static_cast<std::size_t>(record.Index));
    };
    stamped_.assign(stamps ? records.Count() : 0, 0);
    // The head first: what the run is about (the files it moves, else those it gives new
    // times or attributes) and every folder it names (its files' folders and its target
    // folders), which undo and recovery hold every step of it to.
    std::size_t moved = 0, stampedOnly = 0;
    const TBrxFile *firstMoved = nullptr, *firstStamped = nullptr;
    std::vector<std::string_view> folders;
    std::unordered_set<std::string_view> seen;
    const auto name = [&](std::string_view folder) {
        if (!folders.empty() && folders.back() == folder) return;
        if (seen.insert(folder).second) folders.push_back(folder);
    };
    for (std::size_t p = 0; p < records.Count(); ++p) {
        const TBrxPrevFile& record = records.Items(p);
        const TBrxFile* entry = entryOf(record);
        if (!entry) continue;
        name(entry->Dir.str());
        name(record.Dir.str());
        if (entry->Dir.str() == record.Dir.str() && entry->BaseName.view() == record.BaseName.view() &&
            entry->Extension.str() == record.Extension.str()) {
            if (stamps && PlannedStampsOf(*entry, record) != 0) {
                if (!firstStamped) firstStamped = entry;
                ++stampedOnly;
            }
            continue;
        }
        if (!firstMoved) firstMoved = entry;
        ++moved;
    }
    if (!how.Described) {
        if (firstMoved)
            Describe(firstMoved->Dir.str(), moved);
        else if (firstStamped)
            Describe(firstStamped->Dir.str(), stampedOnly);
        for (std::string_view folder : folders) NameFolder(std::string(folder), FolderIdentity(std::string(folder)));
    }
    // The lines of blocks of records are formatted side by side; each block marks its own
    // records planned, and the lines go out in the records' order.
    FormatInOrder(
        records.Count(),
        [&](std::size_t begin, std::size_t end, std::string& out) {
            JournalRecord line, planned;  // their paths keep their room from record to record
            line.Kind = RecordKind::Planned;
            line.Copy = copy;
            planned.Kind = RecordKind::PlannedStamps;
            for (std::size_t p = begin; p < end; ++p) {
                const TBrxPrevFile& record = records.Items(p);
                const TBrxFile* entry = entryOf(record);
                if (!entry) continue;
                AssignFullPath(line.From, *entry);
                AssignNewPath(line.To, record);
                if (stamps) {
                    planned.Stamps = PlannedStampsOf(*entry, record);
                    if (planned.Stamps != 0) {
                        planned.Position = p;
                        planned.From = line.To;
                        planned.OldAccessed = entry->Accessed;
                        planned.OldWritten = entry->Written;
                        planned.OldAttributes = entry->Attributes;
                        planned.NewAccessed = record.Accessed;
                        planned.NewWritten = record.Written;
                        planned.NewAttributes = record.Attributes;
                        AppendRecordLine(out, planned);
                        stamped_[p] = planned.Stamps;
                    }
                }
                if (line.From == line.To) continue;
                line.Position = p;
                line.File = copy ? FileIdentity{} : entry->Identity;
                line.RecycleInTheWay = how.RecycleOnConflict && record.Conflict;
                AppendRecordLine(out, line);
                state_[p] = 1;
            }
        },
        [&](std::string_view lines) {
            buffer_ += lines;
            if (buffer_.size() < kWriteSize) return;
            wroteSteps_ = true;  // only planned steps make lines
            Flush();
        });
    const bool anyStep = std::find(state_.begin(), state_.end(), 1) != state_.end() ||
                         std::any_of(stamped_.begin(), stamped_.end(), [](std::uint8_t s) { return s != 0; });
    if (!anyStep) return;  // the journal is made at the first step, if any
    wroteSteps_ = true;
    Flush(true);
}

void RunJournal::MarkNotDone(std::size_t position) {
    if (position >= state_.size() || state_[position] != 1) return;
    state_[position] = 0;
    buffer_ += "F\t" + std::to_string(position) + "\n";
}

void RunJournal::At(std::size_t position) {
    if (position != current_) MarkNotDone(current_);
    Flush();
    current_ = position;
}

bool RunJournal::IsPlanned(const std::string& from, const std::string& to, bool copy) const {
    if (copy != copy_ || !PlannedTo(to)) return false;
    // The file of the position from its own old name, or from where it was set aside.
    const TBrxFile& entry = files_->Items(static_cast<std::size_t>(records_->Items(current_).Index));
    return HasPath(entry.Dir, entry.BaseName, entry.Extension, from) || IsSetAsideName(from);
}

bool RunJournal::PlannedTo(const std::string& to) const {
    return current_ < state_.size() && state_[current_] == 1 && HasNewPath(records_->Items(current_), to);
}

bool RunJournal::PlansStamps(std::uint8_t which) const {
    return current_ < stamped_.size() && (stamped_[current_] & which) != 0;
}

void RunJournal::PlannedDone() { state_[current_] = 2; }

void RunJournal::Write(JournalRecord record, bool durable) {
    record.Position = current_;
    record.After = current_ < state_.size() && state_[current_] == 2;
    AppendRecordLine(buffer_, record);
    wroteSteps_ = true;
    // A record telling how a step went follows the step; one telling how to reverse the
    // step it comes before reaches the disk first.
    const bool before = record.Kind != RecordKind::StepFailed && record.Kind != RecordKind::InTrash;
    Flush(before && durable);
}

void RunJournal::MovedTo(const std::string& to) {
    if (PlannedTo(to)) state_[current_] = 2;
}

void RunJournal::StepTaken() {
    if (killAfter_ != 0 && ++steps_ == killAfter_) KillThisProcess();
}

void RunJournal::Flush(bool durable) {
    if (buffer_.empty() && !durable) return;
    if (!file_) {
        if (!wroteSteps_) return;  // nothing to keep yet: the header and description wait for a step
        std::string why;
        if (!Open(why)) {
            buffer_.clear();
            if (ui_) ui_->ShowMessage("Brixtol cannot write its renaming journal (" + why + ").\r\nThis renaming cannot be undone.");
            ui_ = nullptr;  // told once
            return;
        }
    }
    if (!buffer_.empty()) {
        if (!file_->Append(buffer_)) failed_ = true;
        buffer_.clear();
    }
    if (durable) file_->Sync();
}

void RunJournal::Complete(const std::string& how) {
    if (completed_) return;
    completed_ = true;
    if (!wroteSteps_ || !file_) {  // nothing was planned or done (a declined run, an empty list): no run to keep
        if (file_) static_cast<void>(RemoveFile(path_));
        return;
    }
    for (std::size_t p = 0; p < state_.size(); ++p) MarkNotDone(p);
    buffer_ += "E\t" + std::to_string(NowNs()) + "\t" + how + "\n";
    Flush(true);
}

template <typename Move>
OpResult JournalingFileSystem::JournaledMove(const std::string& oldPath, const std::string& newPath, const Move& move) {
    if (journal_.IsPlanned(oldPath, newPath, false)) {
        OpResult moved = move();
        if (moved) journal_.PlannedDone();
        journal_.StepTaken();
        return moved;
    }
    JournalRecord record;
    record.Kind = RecordKind::Moved;
    record.From = oldPath;
    record.To = newPath;
    record.File = inner_.Identify(oldPath);
    journal_.Write(record, !(record.File.Known() && IsSetAsideName(newPath)));
    OpResult moved = move();
    if (moved)
        journal_.MovedTo(newPath);
    else
        journal_.Write({RecordKind::StepFailed});
    journal_.StepTaken();
    return moved;
}

OpResult JournalingFileSystem::MoveNoReplace(const std::string& oldPath, const std::string& newPath) {
    return JournaledMove(oldPath, newPath, [&] { return inner_.MoveNoReplace(oldPath, newPath); });
}

OpResult JournalingFileSystem::MoveInFolder(const OpenFolder& folder, const std::string& oldPath,
                                            const std::string& newPath) {
    return JournaledMove(oldPath, newPath, [&] { return inner_.MoveInFolder(folder, oldPath, newPath); });
}

// Copies are only ever planned steps: the renaming sets nothing aside when it copies.
OpResult JournalingFileSystem::CopyNoReplace(const std::string& oldPath, const std::string& newPath) {
    const bool planned = journal_.IsPlanned(oldPath, newPath, true);
    OpResult copied = inner_.CopyNoReplace(oldPath, newPath);
    if (copied && planned) journal_.PlannedDone();
    journal_.StepTaken();
    return copied;
}

OpResult JournalingFileSystem::MoveToTrash(const std::string& path, std::string& trashedAt) {
    JournalRecord record;
    record.Kind = RecordKind::ToTrash;
    record.From = path;
    journal_.Write(record);
    OpResult trashed = inner_.MoveToTrash(path, trashedAt);
    if (trashed) {
        record.Kind = RecordKind::InTrash;
        record.To = trashedAt;
        journal_.Write(record);
    } else {
        journal_.Write({RecordKind::StepFailed});
    }
    journal_.StepTaken();
    return trashed;
}

OpResult JournalingFileSystem::RestoreFromTrash(const std::string& where, const std::string& path) {
    JournalRecord record;
    record.Kind = RecordKind::FromTrash;
    record.From = where;
    record.To = path;
    journal_.Write(record);
    OpResult restored = inner_.MoveNoReplace(where, path);
    if (restored)
        static_cast<void>(RemoveFile(TrashInfoOf(where)));
    else
        journal_.Write({RecordKind::StepFailed});
    journal_.StepTaken();
    return restored;
}

template <typename Set>
SetTimesResult JournalingFileSystem::JournaledTimes(const std::string& path, FILETIME accessed, FILETIME written,
                                                    const Set& set) {
    const FileProbe old = inner_.Probe(path);
    JournalRecord record;
    record.Kind = RecordKind::Times;
    record.From = path;
    record.OldAccessed = old.accessed;
    record.OldWritten = old.written;
    record.NewAccessed = accessed;
    record.NewWritten = written;
    journal_.Write(record, !journal_.PlansStamps(kPlannedTimes));
    SetTimesResult result = set();
    // A failure that still changed the file's times (they could not be put back) stays to be undone.
    if (!result.times && !result.changed) journal_.Write({RecordKind::StepFailed});
    journal_.StepTaken();
    return result;
}

template <typename Set>
OpResult JournalingFileSystem::JournaledAttributes(const std::string& path, std::uint32_t attributes,
                                                   const Set& set) {
    const FileProbe old = inner_.Probe(path);
    JournalRecord record;
    record.Kind = RecordKind::Attributes;
    record.From = path;
    record.OldAttributes = old.attributes;
    record.NewAttributes = attributes;
    journal_.Write(record, !journal_.PlansStamps(kPlannedAttributes));
    OpResult result = set();
    if (!result) journal_.Write({RecordKind::StepFailed});
    journal_.StepTaken();
    return result;
}

SetTimesResult JournalingFileSystem::SetTimes(const std::string& path, FILETIME created, FILETIME accessed,
                                              FILETIME written, bool setCreated) {
    return JournaledTimes(path, accessed, written,
                          [&] { return inner_.SetTimes(path, created, accessed, written, setCreated); });
}

SetTimesResult JournalingFileSystem::SetTimesNoFollow(const std::string& path, FILETIME created, FILETIME accessed,
                                                      FILETIME written, bool setCreated) {
    return JournaledTimes(path, accessed, written,
                          [&] { return inner_.SetTimesNoFollow(path, created, accessed, written, setCreated); });
}

OpResult JournalingFileSystem::SetAttributes(const std::string& path, std::uint32_t attributes) {
    return JournaledAttributes(path, attributes, [&] { return inner_.SetAttributes(path, attributes); });
}

OpResult JournalingFileSystem::SetAttributesNoFollow(const std::string& path, std::uint32_t attributes) {
    return JournaledAttributes(path, attributes, [&] { return inner_.SetAttributesNoFollow(path, attributes); });
}

}  // namespace brx
