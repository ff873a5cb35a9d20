#pragma once
// Carrying out a preview on disk: rename, move or copy each file, resolve name conflicts
// through the recycle bin, set times and attributes, bring the list entries up to date.
// Nothing is ever overwritten.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/preview/preview.h"
#include "filelist/brx_files.h"
#include "options/options_record.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/user_interface.h"

namespace brx {

// The progress label of every renaming run.
inline constexpr const char* kRenamingLabel = "Brixtol is renaming files";

// The reason of each file a stopped or cancelled run did not come to.
inline constexpr const char* kCancelledReason = "The renaming was cancelled";

struct RenameProblem {
    std::string Path;    // the file concerned, where it stands (its old path when it was not moved)
    std::string Reason;  // what went wrong, in plain words
};

struct [[nodiscard]] RenameSummary {
    std::size_t Renamed = 0;   // renamed in place ("Leave files")
    std::size_t Moved = 0;     // moved to the target directory
    std::size_t Copied = 0;    // copied to the target directory
    std::size_t Recycled = 0;  // files in the way sent to the recycle bin
    std::size_t NewTimes = 0;  // files that got new access and write times
    std::size_t NewAttributes = 0;
    // Every file not (fully) done: not renamed, moved or copied, or its times or attributes
    // not set. A file may appear more than once, with one reason each.
    std::vector<RenameProblem> NotDone;
    // Files whose planned creation time was not set: Linux cannot set a birth time.
    std::vector<std::string> CreationTimeNotSet;
    bool Cancelled = false;  // stopped by Cancel in the "Name conflict" question, or by a stop
};

// Carries out prevFiles (sorted back into list order first) on fs. Progress "Brixtol is
// renaming files"; the busy and "Name conflict" messages go through ui. Entries take their record's
// Dir, BaseName and Extension only when their file really is at the new path.
RenameSummary ExecuteRenaming(TBrxFiles& files, const OptionsSet& options, TBrxPrevFiles& prevFiles,
                               FileSystem& fs, UserInterface& ui);

class RunJournal;
// The same, with every disk step written ahead into journal (see run_journal.h), which is
// completed at the end; a run cut short leaves it incomplete, for recovery.
RenameSummary ExecuteRenaming(TBrxFiles& files, const OptionsSet& options, TBrxPrevFiles& prevFiles,
                               FileSystem& fs, UserInterface& ui, RunJournal& journal);

// Copies (Transport "Copy files") or moves the file; fails when anything is at newPath.
OpResult TransportFile(FileSystem& fs, std::uint8_t transport, const std::string& oldPath,
                       const std::string& newPath);

// Moves one file to the recycle bin (the freedesktop.org Trash).
OpResult RecycleFile(FileSystem& fs, const std::string& path);

}  // namespace brx
