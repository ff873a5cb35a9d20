// BuildPreview: the planned change of every file of a list.
#include "engine/preview.h"

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/compose.h"
#include "engine/new_path_index.h"
#include "engine/set_time_step.h"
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
std::string TargetDirectory(const TBrxFile& entry, const OptionsSet& options) {
    const std::uint8_t transport = options.Options.Transport;
    if (transport != tpMove && transport != tpCopy) return entry.Dir;
    std::string dir = options.Path;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

// Why the new place cannot be used as it stands (it would name another path than one file
// in one directory), or nothing.
std::string UnusableNameReason(const TBrxPrevFile& record) {
    if (record.Dir.empty() || record.Dir.front() != '/' || record.Dir.find('\0') != std::string::npos)
        return "The target directory \"" + record.Dir.substr(0, record.Dir.find('\0')) + "\" is not a full path";
    const std::string name = record.FileName();
    if (name.empty()) return "The new name is empty";
    if (name == "." || name == "..") return "The new name \"" + name + "\" names a directory, not a file";
    if (name.find('/') != std::string::npos) return "The new name \"" + name + "\" contains a '/'";
    if (name.find('\0') != std::string::npos) return "The new name contains a zero byte";
    return {};
}

void PlanTimes(TBrxPrevFile& record, const TBrxFile& entry, TOptionsRecord& options) {
    for (const TimeSlot& slot : kTimeSlots) {
        if ((options.DateSet & slot.bit) == 0) {
            record.*slot.planned = entry.*slot.current;
            continue;
        }
        FILETIME& setTime = options.*slot.setTime;
        FILETIME utc = 0;
        record.*slot.planned = LocalFileTimeToFileTime(setTime, utc) ? utc : setTime;
        if (options.DateIncrease & slot.bit) AdvanceSetTime(setTime, options.*slot.step);
    }
}

// The "#n" suffixes of one build. For each new (Dir, BaseName, Extension) it remembers the
// next n to try: while records are only added, an n found taken stays taken, so the search
// that starts there finds the same smallest free n as one that starts at 1.
class ConflictSuffixes {
public:
    ConflictSuffixes(const NewPathIndex& index, FileSystem& fs) : index_(index), fs_(fs) {}

    // Gives record the suffix of the smallest free n and returns its new path.
    std::string Add(TBrxPrevFile& record) {
        // Base name and extension hold no '/', so the key names one triple only.
        std::string key = record.Dir + '/' + record.BaseName + '/' + record.Extension;
        std::uint64_t& next = nextToTry_.try_emplace(std::move(key), 1).first->second;
        std::string candidate, path;
        for (;; ++next) {
            candidate = record.BaseName + '#' + std::to_string(next);
            path = JoinPath(record.Dir, JoinFileName(candidate, record.Extension));
            if (!fs_.Exists(path) && !index_.Contains(path)) break;
        }
        ++next;
        record.BaseName = std::move(candidate);
        return path;
    }

private:
    const NewPathIndex& index_;
    FileSystem& fs_;
    std::unordered_map<std::string, std::uint64_t> nextToTry_;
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
    prevFiles.Reserve(prevFiles.Count() + count);
    const bool suffixOnConflict = !options.Has(rfRecycleOnConflict);
    NewPathIndex index(prevFiles);
    ConflictSuffixes suffixes(index, fs);
    // The number of file i is Start + i * Step, wrapping like the 32-bit counter it is.
    std::uint32_t counter = static_cast<std::uint32_t>(options.Options.Start);

    TBrxPrevFile scratch;
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 10 == 9) ui.ProcessPendingMessages();
        const TBrxFile& entry = files.Items(i);
        const std::string oldPath = entry.FullPath();

        scratch.Busy = entry.Busy && fs.IsBusy(oldPath, true);
        if (scratch.Busy)
            ui.ShowMessage("The file:\r\n" + oldPath + "\r\n" + "is still busy. Please delete it from the list or free it");

        ComposeNewName(entry, options, static_cast<std::int32_t>(counter), scratch.BaseName, scratch.Extension);
        scratch.Dir = TargetDirectory(entry, options);

        scratch.Conflict = false;
        scratch.Reason = UnusableNameReason(scratch);
        std::string newPath;
        if (!scratch.Reason.empty()) {
            scratch.Busy = true;  // left alone by the renaming, and not in anyone's way
        } else {
            newPath = JoinPath(scratch.Dir, scratch.FileName());
            if (newPath != oldPath && (fs.Exists(newPath) || index.Contains(newPath))) {
                scratch.Conflict = true;
                if (suffixOnConflict) newPath = suffixes.Add(scratch);
            }
        }

        PlanTimes(scratch, entry, options.Options);
        scratch.Attributes = PlanAttributes(entry.Attributes, options.Options);
        scratch.Size = entry.Size;
        scratch.Index = static_cast<std::int32_t>(i);
        prevFiles.AddCopy(scratch);
        if (!newPath.empty()) index.Add(prevFiles.Count() - 1, newPath);

        counter += options.Options.Step;
        ui.ProgressStep();
    }
}

}  // namespace brx
