// BuildPreview: the planned change of every file of a list.
#include "engine/preview.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/printable_text.h"
#include "engine/compose.h"
#include "engine/existing_names.h"
#include "engine/first_entries.h"
#include "engine/new_path_index.h"
#include "engine/set_time_step.h"
#include "engine/suffix_counters.h"
#include "platform/file_attributes.h"

namespace brx {

namespace {

constexpr const char* kPreviewLabel = "Brixtol is preparing name preview";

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
    std::string dir = options.Path;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return SharedText(dir);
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
// (on the classic platform they leave a file's time unchanged), nor is a local time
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
        const std::size_t nameLength =
                              record.BaseName.size() + (record.Extension.empty() ? 0 : 1 + record.Extension.size()),
                          nameMax = State(record.Dir).nameMax;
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

// The "#n" suffixes of one build. For each new (Dir, BaseName, Extension) it remembers the
// next n to try: while records are only added, an n found taken stays taken, so the search
// that starts there finds the same smallest free n as one that starts at 1.
class ConflictSuffixes {
public:
    ConflictSuffixes(const TBrxPrevFiles& records, const NewPathIndex& index, ExistingNames& existing)
        : index_(index), existing_(existing), nextToTry_(records) {}

    // Gives record, which will be appended at position, the suffix of the smallest free n
    // and returns its new path.
    const std::string& Add(TBrxPrevFile& record, std::size_t position) {
        std::uint64_t& next = nextToTry_.Next(record, position);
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
        ++next;
        record.BaseName.append(path_, digitsAt - 1, digits + 1);
        return path_;
    }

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
};

// What the loop makes of a record before its part that depends on the records before it:
// the composed name and the new path the lookups will ask about.
struct ComposedName {
    bool composed = false;
    std::exception_ptr failure;  // the composition error, raised when the loop reaches the record
    std::string baseName, extension, fileName, newPath;
    const std::string* dir = nullptr;  // of the new path
};

// Composes the records of a block ahead of the loop's order-dependent part and asks for the
// memory their lookups will read, so that the block waits on memory once, not once a record.
// Composition depends on the entry, the options and the record's number alone.
class AheadOfOrder {
public:
    static constexpr std::size_t kBlock = 64;

    AheadOfOrder(const TBrxFiles& files, const OptionsSet& options, const std::optional<SharedText>& target)
        : files_(files), options_(options), target_(target), names_(kBlock) {}

    // Composes records [begin, end); returns where the block ends: after a record whose
    // composition failed, the loop goes no further.
    std::size_t Compose(std::size_t begin, std::size_t end) {
        begin_ = begin;
        for (std::size_t i = begin; i < end; ++i) {
            ComposedName& name = names_[i - begin];
            name.failure = nullptr;
            // The number of file i is Start + i * Step, wrapping like the 32-bit counter it is.
            const std::uint32_t number = static_cast<std::uint32_t>(options_.Options.Start) +
                                         static_cast<std::uint32_t>(i) * static_cast<std::uint32_t>(options_.Options.Step);
            const TBrxFile& entry = files_.Items(i);
            try {
                name.composed = ComposeNewName(entry, options_, static_cast<std::int32_t>(number), name.baseName,
                                               name.extension);
            } catch (...) {
                name.failure = std::current_exception();
                end_ = i + 1;
                return end_;
            }
            if (!name.composed) continue;
            name.fileName.assign(name.baseName);
            if (!name.extension.empty()) name.fileName.append(1, '.').append(name.extension);
            name.dir = &(target_ ? *target_ : entry.Dir).str();
            name.newPath.assign(*name.dir);
            if (name.newPath.empty() || name.newPath.back() != '/') name.newPath += '/';
            name.newPath += name.fileName;
        }
        end_ = end;
        return end_;
    }

    // With taken, the blocks' new names are often taken: also the listed names the lookups
    // compare and, with suffixes, what a "#n" search of each record would read first.
    void Prefetch(const ExistingNames& existing, const NewPathIndex& index, bool taken,
                  ConflictSuffixes* suffixes) const {
        for (std::size_t i = 0; i < end_ - begin_; ++i) {
            const ComposedName& name = names_[i];
            if (!name.composed) continue;
            existing.Prefetch(name.newPath);
            index.Prefetch(name.newPath);
            if (taken && suffixes) suffixes->Prefetch(*name.dir, name.baseName, name.extension);
        }
        if (!taken) return;
        // By now the first slots have come: the names they point at are next.
        for (std::size_t i = 0; i < end_ - begin_; ++i)
            if (names_[i].composed) existing.Prefetch(names_[i].newPath, false);
    }

    const ComposedName& Of(std::size_t position) const { return names_[position - begin_]; }

private:
    const TBrxFiles& files_;
    const OptionsSet& options_;
    const std::optional<SharedText>& target_;
    std::vector<ComposedName> names_;  // reused from block to block
    std::size_t begin_ = 0, end_ = 0;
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
    BuildScope scope(options.Options, ui, count);
    // The first entry of each file: a later entry of the same file is left alone. Worked out
    // before the records and the index take their memory.
    const FirstEntries firstEntries(files);
    prevFiles.Reserve(prevFiles.Count() + count);
    const bool suffixOnConflict = !options.Has(rfRecycleOnConflict);
    NewPathIndex index(prevFiles, count);
    ExistingNames existing(fs);
    ConflictSuffixes suffixes(prevFiles, index, existing);
    TargetFolders folders(fs);
    const std::optional<SharedText> target = TransportTarget(options);
    AheadOfOrder ahead(files, options, target);

    TBrxPrevFile scratch;
    bool taken = false;  // the last block met a new path that was taken
    for (std::size_t begin = 0; begin < count; begin += AheadOfOrder::kBlock) {
        const std::size_t end = ahead.Compose(begin, std::min(count, begin + AheadOfOrder::kBlock));
        ahead.Prefetch(existing, index, taken, suffixOnConflict ? &suffixes : nullptr);
        taken = false;
        for (std::size_t i = begin; i < end; ++i) {
            if (i % 10 == 9) ui.ProcessPendingMessages();
            const TBrxFile& entry = files.Items(i);
            scratch.Busy = false;
            if (entry.Busy) {
                const std::string oldPath = entry.FullPath();
                scratch.Busy = fs.IsBusy(oldPath, true);
                if (scratch.Busy)
                    ui.ShowMessage("The file:\r\n" + PrintableText(oldPath) + "\r\n" + "is still busy. Please delete it from the list or free it");
            }
            const ComposedName& name = ahead.Of(i);
            if (name.failure) std::rethrow_exception(name.failure);

            if (!name.composed) {  // no name to show: the record keeps the old one beside its reason
                scratch.BaseName = entry.BaseName;
                scratch.Extension = entry.Extension;
            } else {
                scratch.BaseName = name.baseName;
                // An unchanged extension stays the last record's, shared.
                if (scratch.Extension != name.extension)
                    scratch.Extension = SharedText::Of(name.extension, entry.Extension);
            }
            scratch.Dir = target ? *target : entry.Dir;

            scratch.Conflict = false;
            scratch.Reason.clear();
            if (entry.Identity.Known()) {
                if (const std::size_t first = firstEntries.FirstOf(i); first != i)
                    scratch.Reason = "It is the same file as \"" + files.Items(first).FullPath() +
                                     "\", which is already in the list";
            }
            if (scratch.Reason.empty())
                scratch.Reason = name.composed ? UnusableNameReason(scratch.Dir, name.fileName)
                                               : "The new name would be longer than " +
                                                     std::to_string(kMaxComposedLength) +
                                                     " bytes, longer than any file name";
            const std::string* newPath = &name.newPath;
            bool moves = false;  // the new path is not the old one
            if (scratch.Reason.empty()) {
                moves = !HasPath(entry.Dir, entry.BaseName, entry.Extension, name.newPath);
                if (moves) scratch.Reason = folders.FolderReason(scratch.Dir, name.newPath);
            }
            if (scratch.Reason.empty() && moves) {
                // A file is never in the way of itself (another spelling of its path, a hard link).
                if (existing.InTheWay(name.newPath, entry.Identity) || index.Contains(name.newPath)) {
                    scratch.Conflict = taken = true;
                    if (suffixOnConflict) newPath = &suffixes.Add(scratch, prevFiles.Count());
                }
                scratch.Reason = folders.LengthReason(scratch, *newPath);
            }
            const bool planned = scratch.Reason.empty();
            if (!planned) {
                scratch.Busy = true;  // left alone by the renaming, and not in anyone's way
                scratch.Conflict = false;
            }

            PlanTimes(scratch, entry, options.Options);
            scratch.Attributes = PlanAttributes(entry.Attributes, options.Options);
            scratch.Size = entry.Size;
            scratch.Index = static_cast<std::int32_t>(i);
            prevFiles.AddCopy(scratch);
            if (planned) index.Add(prevFiles.Count() - 1, *newPath);

            ui.ProgressStep();
        }
    }
}

}  // namespace brx
