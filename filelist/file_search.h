#pragma once
// The file search: every file of one directory, optionally of its whole subdirectory tree,
// that matches one of the masks and passes the attribute tests. Used by the search dialog,
// the command line (/S:, /SR:) and the hand-over from a second instance.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "filelist/batch_limit.h"
#include "base/natural_order.h"
#include "filelist/path_batch.h"
#include "options/options_record.h"

namespace brx {

class UserInterface;

struct SearchRequest {
    std::string Directory;  // where the search starts; a final '/' is optional
    bool Subdirs = false;   // include every subdirectory, breadth first
    // Read anew for each directory (only indices below its current size), so a caller may
    // change it while pending messages run.
    std::vector<std::string> Filters;
    // Only rfUseReadOnly..rfUseHidden and rfReadOnly..rfHidden count: a tested attribute
    // must be on when its rf bit is set, off when it is clear.
    TOptionFlags AttributeTests = 0;
    // The order each folder lists in (its subfolders too): the names' bytes, or numbers by value.
    NameOrder Order = NameOrder::Bytes;
};

enum class SearchPhase { BuildingTree, SearchingFiles };

enum class [[nodiscard]] SearchOutcome {
    NoFilters,  // Filters was empty: "No filters are specified!" was shown, nothing searched
    Completed,
    Stopped,  // *stopFlag was found set; the files handed to addFile so far stay
};

// Runs the search. Files arrive in this order: by directory (the start directory, then its
// subdirectories level by level, each level in the order the file system lists them),
// within a directory by mask in list order, within a mask in listing order; a file matching
// two masks arrives twice. Only regular files are handed on, as start + "/" + name.
// Hidden and system directories, and symbolic links to directories, are never entered.
// After every directory entry listed, pending messages run and the stop flag is read.
// phase (may be empty) is told when building the tree and searching for files begin.
// Throws BrxError when the start directory is missing or no directory; any folder that
// cannot be listed, the start folder too, is passed over. ui and stopFlag may be null.
SearchOutcome SearchFiles(const SearchRequest& request,
                           const std::function<void(const std::string& fullPath)>& addFile,
                           UserInterface* ui, const bool* stopFlag,
                           const std::function<void(SearchPhase)>& phase = {});

// Receives found files in the order addFile would, in batches (never empty).
using FoundFiles = std::function<void(const PathBatch& fullPaths)>;
// The first batch of a search; later ones grow while they are added fast (see BatchLimit).
inline constexpr std::size_t kSearchBatchLimit = BatchLimit::kFirst;

// The same search, handing files on in batches, so that adding them can run in parallel. A
// batch may hold the files of many listings: it is handed on when it is full, at the end of
// a listing when its first file has waited longer than BatchLimit::kBudget, and when the
// search ends, also when it is stopped or fails: what was found before is never held back
// (unless addFiles itself failed).
SearchOutcome SearchFiles(const SearchRequest& request, const FoundFiles& addFiles,
                           UserInterface* ui, const bool* stopFlag,
                           const std::function<void(SearchPhase)>& phase = {});

// Splits the argument of /S: or /SR: into the directory (up to, not including, the last
// '/'; the root "/" when that leaves nothing) and the mask (the text after it). False when
// the argument is no full path (does not start with '/').
bool SplitSearchArgument(const std::string& argument, std::string& directory,
                         std::string& mask);

}  // namespace brx
