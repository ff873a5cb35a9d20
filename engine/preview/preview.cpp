// BuildPreview: the planned change of every file of a list.
#include "base/path_split.h"
#include "engine/preview/preview.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>

#include "base/printable_text.h"
#include "engine/compose/compose.h"
#include "engine/preview/composed_names.h"
#include "engine/preview/existing_names.h"
#include "engine/preview/first_entries.h"
#include "engine/preview/list_tags.h"
#include "engine/preview/new_path_index.h"
#include "engine/preview/set_time_step.h"
#include "engine/preview/suffix_counters.h"
#include "platform/file_attributes.h"

namespace brx {

namespace {

constexpr const char* kPreviewLabel = "Brixtol is preparing name preview";
constexpr const char* kNoDateNote = "no date in the file: file time used";

// One of the three time stamps: its set time and increment in the options set, its field
// in the record and in the entry, its bit of DateSet and DateIncrease.
struct TimeSlot {
    FILETIME TOptionsRecord::*setTime;
    FILETIME TOptionsRecord::*step;
    FILETIME TBrxPrevFile::*planned;
    FILETIME TBrxFile::*current;
    std::uint8_t bit;
};
constexpr TimeSlot kTimeSlots[] = {
    {&TOptionsRecord::CreationTime, &TOptionsRecord::CreationStep, &TBrxPrevFile::Created, &TBrxFile::Created,
     dbCreated},
    {&TOptionsRecord::AccessTime, &TOptionsRecord::AccessStep, &TBrxPrevFile::Accessed, &TBrxFile::Accessed,
     dbAccessed},
    {&TOptionsRecord::WriteTime, &TOptionsRecord::WriteStep, &TBrxPrevFile::Written, &TBrxFile::Written,
     dbWritten},
};

// Puts the options set's three set times back and ends the progress, however the build ends.
class BuildScope {
public:
    BuildScope(TOptionsRecord& options, UserInterface& ui, std::size_t count) : options_(options), ui_(ui) {
        for (std::size_t s = 0; s < 3; ++s) saved_[s] = options.*kTimeSlots[s].setTime;
        ui.ProgressBegin(kPreviewLabel, count);
    }
    ~BuildScope() {
        for (std::size_t s = 0; s < 3; ++s) options_.*kTimeSlots[s].setTime = saved_[s];
        ui_.ProgressEnd();
    }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    TOptionsRecord& options_;
    UserInterface& ui_;
    FILETIME saved_[3];
};

// Moving and copying go to Path (without its final '/', so that a file moved into its own
// directory keeps its path); anything else renames in place.
std::optional<SharedText> TransportTarget(const OptionsSet& options) {
    const std::uint8_t transport = options.Options.Transport;
    if (transport != tpMove && transport != tpCopy) return std::nullopt;
    return SharedText(std::string(WithoutTrailingSlashes(options.Path)));
}

// Why the new place (directory dir, file name name) cannot be used as it stands (it would
// name another path than one file in one directory), or nothing.
std::string UnusableNameReason(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir.front() != '/' || dir.find('\0') != std::string::npos)
        return "The target directory \"" + dir.substr(0, dir.find('\0')) + "\" is not a full path";
    if (name.empty()) return "The new name is empty";
    if (name == "." || name == "..") return "The new name \"" + name + "\" names a directory, not a file";
    if (name.find('/') != std::string::npos) return "The new name \"" + name + "\" contains a '/'";
    if (name.find('\0') != std::string::npos) return "The new name contains a zero byte";
    return {};
}

// The set time as the UTC time a file can be given, or false: 0 and all ones are no times
// (options sets use them for "leave the time as it is"), nor is a local time
// the calendar or the time zone cannot convert.
bool PlannableTime(FILETIME local, FILETIME& utc) {
    return local != 0 && local != ~FILETIME{0} && LocalFileTimeToFileTime(local, utc);
}

// The record's times; a set time that cannot be given to a file keeps the entry's time and
// its bit in TimesRefused, so that the renaming reports it instead of setting something else.
void PlanTimes(TBrxPrevFile& record, const TBrxFile& entry, TOptionsRecord& options) {
    record.TimesRefused = 0;
    for (const TimeSlot& slot : kTimeSlots) {
        record.*slot.planned = entry.*slot.current;
        if ((options.DateSet & slot.bit) == 0) continue;
        FILETIME& setTime = options.*slot.setTime;
        if (FILETIME utc = 0; PlannableTime(setTime, utc))
            record.*slot.planned = utc;
        else
            record.TimesRefused |= slot.bit;
        if (options.DateIncrease & slot.bit) AdvanceSetTime(setTime, options.*slot.step);
    }
}

// Why no file can be given the new path in its folder (checked once per folder), or nothing.
class TargetFolders {
public:
    explicit TargetFolders(FileSystem& fs) : fs_(fs) {}

    std::string FolderReason(const SharedText& dir, const std::string& newPath) {
        if (std::string reason = PathReason(newPath); !reason.empty()) return reason;
        const FolderState& state = State(dir);
        if (state.error == 0) return {};
        if (state.error == ENOENT || state.error == ENOTDIR)
            return "The target directory \"" + dir.str() + "\" does not exist";
        return "No file can be named in the target directory \"" + dir.str() + "\": " + std::strerror(state.error);
    }
    std::string LengthReason(const TBrxPrevFile& record, const std::string& newPath) {
        // The length of record.FileName(), without forming it.
        const std::size_t extensionLength = record.Extension.empty() ? 0 : 1 + record.Extension.size();
        const std::size_t nameLength = record.BaseName.size() + extensionLength, nameMax = State(record.Dir).nameMax;
        if (nameLength > nameMax)
            return "The new name is " + std::to_string(nameLength) + " bytes long; its directory takes at most " +
                   std::to_string(nameMax);
        return PathReason(newPath);
    }

private:
    static std::string PathReason(const std::string& newPath) {
        if (newPath.size() < PATH_MAX) return {};
        return "The new path is " + std::to_string(newPath.size()) + " bytes long; at most " +
               std::to_string(PATH_MAX - 1) + " are possible";
    }

    const FolderState& State(const SharedText& dir) {
        // Records come folder by folder, and equal folder texts are one shared text.
        if (last_ && dir == lastDir_) return *last_;
        const auto known = states_.find(dir);
        last_ = known != states_.end() ? &known->second : &states_.emplace(dir, fs_.CheckFolder(dir)).first->second;
        lastDir_ = dir;
        return *last_;
    }

    FileSystem& fs_;
    std::unordered_map<std::string, FolderState> states_;
    SharedText lastDir_;
    const FolderState* last_ = nullptr;
};

// The "#n" suffixes of one build. For a new (Dir, BaseName, Extension) it remembers the next
// n to try where a search from 1 would not find it at once: while records are only added,
// an n found taken stays taken, so the search that starts there finds the same smallest
// free n as one that starts at 1.
class ConflictSuffixes {
public:
    ConflictSuffixes(const TBrxPrevFiles& records, const NewPathIndex& index, ExistingNames& existing)
        : index_(index), existing_(existing), nextToTry_(records) {}

    // Gives record the suffix of the smallest free n and returns its new path; Settle tells
    // how the record ends.
    const std::string& Add(TBrxPrevFile& record) {
        std::uint64_t next = nextToTry_.FirstToTry(record);
        // The candidates differ only in their digits: the path up to the '#' is written once.
        path_.assign(record.Dir);
        if (path_.empty() || path_.back() != '/') path_ += '/';
        path_.append(record.BaseName).append(1, '#');
        const std::size_t digitsAt = path_.size();
        std::size_t digits = 0;
        for (;; ++next) {
            char text[24];
            digits = static_cast<std::size_t>(std::to_chars(text, text + sizeof text, next).ptr - text);
            path_.resize(digitsAt);
            path_.append(text, digits);
            if (!record.Extension.empty()) path_.append(1, '.').append(record.Extension);
            if (!existing_.Exists(path_) && !index_.Contains(path_)) break;
        }
        taken_ = next;
        record.BaseName.append(path_, digitsAt - 1, digits + 1);
        return path_;
    }
    // The record Add gave its suffix will be appended at position, in the new-path index or
    // (refused) not.
    void Settle(std::size_t position, bool indexed) { nextToTry_.Took(position, taken_, indexed); }

    // Asks for what Add reads first for a record of this new place: its counter and, for a
    // new one, the lookups of "#1".
    void Prefetch(const std::string& dir, const std::string& baseName, const std::string& extension) {
        nextToTry_.Prefetch(dir, baseName, extension);
        ahead_.assign(dir);
        if (ahead_.empty() || ahead_.back() != '/') ahead_ += '/';
        ahead_.append(baseName).append("#1");
        if (!extension.empty()) ahead_.append(1, '.').append(extension);
        existing_.Prefetch(ahead_);
        index_.Prefetch(ahead_);
    }

private:
    const NewPathIndex& index_;
    ExistingNames& existing_;
    SuffixCounters nextToTry_;
    std::string path_, ahead_;  // reused from record to record
    std::uint64_t taken_ = 0;    // the n of the last Add
};

// The part of the preview that depends on the records before each one, record by record in
// list order: the conflict tests, "#n" suffixes, set times, questions and progress.
class RecordMaker {
public:
    RecordMaker(const TBrxFiles& files, OptionsSet& options, TBrxPrevFiles& prevFiles, FileSystem& fs,
                UserInterface& ui, const FirstEntries& firstEntries, const std::optional<SharedText>& target,
                const ListTags& tags, bool noteMissingDates)
        : files_(files), options_(options), prevFiles_(prevFiles), fs_(fs), ui_(ui), firstEntries_(firstEntries),
          target_(target), tags_(tags), noteMissingDates_(noteMissingDates),
          suffixOnConflict_(!options.Has(rfRecycleOnConflict)), spellings_(fs),
          index_(prevFiles, files.Count(), &spellings_),
          existing_(fs), suffixes_(prevFiles, index_, existing_), folders_(fs) {}

    // Announces the lookups of the records [begin, end) and asks for the memory they will read
    // first. After a block that met taken names, also the listed names the lookups compare and
    // what a "#n" search of each record would read first.
    void Prefetch(const ComposedNames& names, std::size_t begin, std::size_t end) {
        std::size_t moving = 0;  // the block's last records: of one folder, every one moving
        for (std::size_t i = begin; i < end; ++i) {
            const ComposedName& name = names.Of(i);
            const TBrxFile& entry = files_.Items(i);
            // Only a file that moves has its new path looked up.
            const bool moves = name.composed && !HasPath(entry.Dir, entry.BaseName, entry.Extension, name.newPath);
            moving = !moves ? 0 : i > begin && entry.Dir == files_.Items(i - 1).Dir ? moving + 1 : 1;
            if (!name.composed) continue;
            if (moves) existing_.Expect(name.newPath);
            existing_.Prefetch(name.newPath);
            index_.Prefetch(name.newPath);
            if (taken_ && suffixOnConflict_) suffixes_.Prefetch(*name.dir, name.baseName, name.extension);
        }
        if (moving > 0) AnnounceFollowing(names.Of(end - 1).newPath, end, moving);
        if (taken_)  // by now the first slots have come: the names they point at are next
            for (std::size_t i = begin; i < end; ++i)
                if (names.Of(i).composed) existing_.Prefetch(names.Of(i).newPath, false);
        taken_ = false;
    }

    // A folder whose every record so far moves goes on past the block: where its records will
    // make enough lookups for its listing to pay, it is listed now rather than after a
    // block of single lookups.
    void AnnounceFollowing(const std::string& lastNewPath, std::size_t end, std::size_t moving) {
        const SharedText& dir = files_.Items(end - 1).Dir;
        std::size_t following = 0;
        while (moving + following < ExistingNames::kListFrom && end + following < files_.Count() &&
               files_.Items(end + following).Dir == dir)
            ++following;
        if (moving + following == ExistingNames::kListFrom) existing_.Expect(lastNewPath, following);
    }

    // Appends the record of entry i, whose composed name is name; raises its composition error.
    void Add(std::size_t i, const ComposedName& name) {
        if (i % 10 == 9) {
            ui_.ProcessPendingMessages();
            if (ui_.StopRequested()) throw StoppedByUser();
        }
        const TBrxFile& entry = files_.Items(i);
        AskAfterBusy(entry);
        if (name.failure) std::rethrow_exception(name.failure);
        TakeName(entry, name, TagFailure(i).empty());
        scratch_.Conflict = false;
        scratch_.Reason = ReasonNotToRename(i, entry, name);
        const std::string* newPath = &name.newPath;
        bool suffixed = false;  // the record got a "#n"
        if (scratch_.Reason.empty() && !HasPath(entry.Dir, entry.BaseName, entry.Extension, name.newPath)) {
            scratch_.Reason = folders_.FolderReason(scratch_.Dir, name.newPath);
            if (scratch_.Reason.empty()) newPath = &PlaceName(entry, name, suffixed);
        }
        const bool planned = scratch_.Reason.empty();
        if (suffixed) suffixes_.Settle(prevFiles_.Count(), planned);
        if (!planned) {
            scratch_.Busy = true;  // left alone by the renaming, and not in anyone's way
            scratch_.Conflict = false;
        }
        scratch_.ReasonIsNote = planned && noteMissingDates_ && !tags_.HasTaken(i);
        if (scratch_.ReasonIsNote) scratch_.Reason = kNoDateNote;
        PlanTimes(scratch_, entry, options_.Options);
        scratch_.Attributes = PlanAttributes(entry.Attributes, options_.Options);
        scratch_.Size = entry.Size;
        scratch_.Index = static_cast<std::int32_t>(i);
        prevFiles_.AddCopy(scratch_);
        if (planned) index_.Add(prevFiles_.Count() - 1, *newPath);
        ui_.ProgressStep();
    }

private:
    // An entry that was busy when it was added is looked at again; still busy, the user is
    // asked to free it.
    void AskAfterBusy(const TBrxFile& entry) {
        scratch_.Busy = false;
        if (!entry.Busy) return;
        const std::string oldPath = entry.FullPath();
        scratch_.Busy = fs_.IsBusy(oldPath, true);
        if (scratch_.Busy)
            ui_.ShowMessage("The file:\r\n" + PrintableText(oldPath) + "\r\n" + "is still busy. Please delete it from the list or free it");
    }

    // Why the tags of entry i could not be read, or empty (also when none were read).
    const std::string& TagFailure(std::size_t i) const {
        static const std::string none;
        return tags_.Empty() ? none : tags_.Failure(i);
    }

    // The record's new folder and name; without a composed name, or one made without the
    // file's tags (usable says), it keeps the old one beside its reason.
    void TakeName(const TBrxFile& entry, const ComposedName& name, bool usable) {
        if (!name.composed || !usable) {
            scratch_.BaseName = entry.BaseName;
            scratch_.Extension = entry.Extension;
        } else {
            scratch_.BaseName = name.baseName;
            // An unchanged extension stays the last record's, shared.
            if (scratch_.Extension != name.extension)
                scratch_.Extension = SharedText::Of(name.extension, entry.Extension);
        }
        scratch_.Dir = target_ ? *target_ : entry.Dir;
    }

    // Why the entry cannot be renamed, whatever the other records: a second entry of one
    // file, an unusable or overlong name.
    std::string ReasonNotToRename(std::size_t i, const TBrxFile& entry, const ComposedName& name) const {
        if (entry.Identity.Known()) {
            if (const std::size_t first = firstEntries_.FirstOf(i); first != i)
                return "It is the same file as \"" + files_.Items(first).FullPath() + "\", which is already in the list";
        }
        if (const std::string& failure = TagFailure(i); !failure.empty()) return "Its tags cannot be read: " + failure;
        if (!name.composed)
            return "The new name would be longer than " + std::to_string(kMaxComposedLength) +
                   " bytes, longer than any file name";
        return UnusableNameReason(scratch_.Dir, name.fileName);
    }

    // The new path of a record that moves its file into a folder that can take it: a name
    // taken on disk or by an earlier record is a conflict, given a "#n" unless conflicts go
    // to the recycle bin. A path too long for its folder becomes the reason instead.
    const std::string& PlaceName(const TBrxFile& entry, const ComposedName& name, bool& suffixed) {
        const std::string* newPath = &name.newPath;
        // A file is never in the way of itself (another spelling of its path, a hard link).
        if (existing_.InTheWay(name.newPath, entry.Identity) || index_.Contains(name.newPath)) {
            scratch_.Conflict = taken_ = true;
            if (suffixOnConflict_) {
                newPath = &suffixes_.Add(scratch_);
                suffixed = true;
            }
        }
        scratch_.Reason = folders_.LengthReason(scratch_, *newPath);
        return *newPath;
    }

    const TBrxFiles& files_;
    OptionsSet& options_;
    TBrxPrevFiles& prevFiles_;
    FileSystem& fs_;
    UserInterface& ui_;
    const FirstEntries& firstEntries_;
    const std::optional<SharedText>& target_;
    const ListTags& tags_;
    const bool noteMissingDates_;  // the date code is "Taken": a file without a date is told
    const bool suffixOnConflict_;
    FolderSpellings spellings_;  // before the index, which uses it
    NewPathIndex index_;
    ExistingNames existing_;
    ConflictSuffixes suffixes_;
    TargetFolders folders_;
    TBrxPrevFile scratch_;
    bool taken_ = false;  // the last block met a new path that was taken
};

}  // namespace

std::uint32_t PlanAttributes(std::uint32_t attributes, const TOptionsRecord& options) {
    // Only these four can be changed; every other bit stays as it is.
    constexpr std::uint32_t kChangeable =
        FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN;
    const std::uint32_t mask = options.AttrMask & kChangeable;
    return (attributes & ~mask) | (options.AttrValue & mask);
}

void BuildPreview(const TBrxFiles& files, OptionsSet& options, TBrxPrevFiles& prevFiles, FileSystem& fs,
                  UserInterface& ui) {
    const std::size_t count = files.Count();
    if (count == 0) return;
    const TagRequest request = TagRequestOf(options);
    ListTags tags;
    tags.Read(files, request, ui);
    BuildScope scope(options.Options, ui, count);
    // The first entry of each file: a later entry of the same file is left alone. Worked out
    // before the records and the index take their memory.
    const FirstEntries firstEntries(files);
    prevFiles.Reserve(prevFiles.Count() + count);
    const std::optional<SharedText> target = TransportTarget(options);
    RecordMaker records(files, options, prevFiles, fs, ui, firstEntries, target, tags, request.taken);
    ComposedNames names(files, options, target, tags.Empty() ? nullptr : &tags);
    // Block by block: the names first, then the lookups' memory asked for at once, then
    // each record in turn (a composition error ends a block at its record).
    for (std::size_t begin = 0, end = 0; begin < count; begin = end) {
        end = names.Compose(begin, std::min(count, begin + ComposedNames::kStretch));
        records.Prefetch(names, begin, end);
        for (std::size_t i = begin; i < end; ++i) records.Add(i, names.Of(i));
    }
}

}  // namespace brx
