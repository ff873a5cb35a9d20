#pragma once
// AddFile: the one way an entry is made. Splits the full path into Dir, BaseName and
// Extension, probes the file without ever blocking, and appends the entry. A path without
// a directory part or holding a NUL, a missing path, a directory, FIFO, socket or device adds
// nothing.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "filelist/brx_files.h"
#include "filelist/path_batch.h"

namespace brx {

// Returns true when an entry was added (busy or not).
bool AddFile(TBrxFiles& files, const std::string& fullPath);

// AddFile for every path, with the same entries in the same order; a large batch is probed
// on several cores (the threads of WorkerPool::Shared).
// Returns how many entries were added.
// listedAsRegular: a search has just listed every path as a regular file (see ProbeFileAt).
std::size_t AddFiles(TBrxFiles& files, const std::vector<std::string>& fullPaths, bool listedAsRegular = false);
// The same for the paths of a batch: the paths are split and probed and the names made on
// every thread, so that the caller's thread only appends.
std::size_t AddFiles(TBrxFiles& files, const PathBatch& batch, bool listedAsRegular = false);

class ParallelAdd;

// AddFiles for the batches a search hands on, while the search goes on: a large batch is
// probed on the pool's helpers while the caller gathers the next one, and its entries are
// appended, in order, when the next batch comes or at Finish. Nothing else may use the pool
// or add to files in between; an exception of a batch's probes comes from the next call.
class FoundFilesAdder {
public:
    FoundFilesAdder(TBrxFiles& files, bool listedAsRegular);
    // A batch still being probed is waited for, not added.
    ~FoundFilesAdder();
    FoundFilesAdder(const FoundFilesAdder&) = delete;
    FoundFilesAdder& operator=(const FoundFilesAdder&) = delete;

    void Add(const PathBatch& batch);
    // Appends the batch still being probed.
    void Finish();

private:
    void AppendProbed();

    TBrxFiles& files_;
    bool listedAsRegular_;
    PathBatch probing_;  // a copy of the batch being probed
    std::unique_ptr<ParallelAdd> probingAdd_;
};

// The split of step one: false when the path has no directory part (no '/').
bool SplitFullPath(const std::string& fullPath, std::string& dir, std::string& baseName,
                   std::string& extension);
// The same into an entry's or a record's shared folder and extension; nothing changes on false.
bool SplitFullPath(const std::string& fullPath, SharedText& dir, CompactText& baseName, SharedText& extension);

}  // namespace brx
