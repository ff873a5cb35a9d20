#include "filelist/add_file.h"

#include "base/path_split.h"
#include "filelist/worker_pool.h"
#include "platform/file_probe.h"
#include "platform/open_folder.h"

namespace brx {

namespace {

// What one path becomes. Probing is kept apart from appending so that a batch can be
// probed on several threads and still be appended in input order.
struct Candidate {
    std::string dir, baseName, extension;
    FileProbe probe;  // kind Missing when the path names no file
    bool named = false;  // the path names a file (it has a directory part and a name)
};

bool Split(const std::string& fullPath, Candidate& c) {
    // No file name holds a NUL: the system would take the path as ending there, another file.
    // A path that ends in '/' names no file.
    c.named = fullPath.find('\0') == std::string::npos &&
              SplitFullPath(fullPath, c.dir, c.baseName, c.extension) && !(c.baseName.empty() && c.extension.empty());
    return c.named;
}

// Runs of at least this many paths in one folder are probed in the folder held open.
constexpr std::size_t kFolderRunFrom = 8;

// The end of the run of candidates in the folder of candidates[begin], at most end.
std::size_t RunEnd(const std::vector<Candidate>& candidates, std::size_t begin, std::size_t end) {
    std::size_t i = begin + 1;
    while (i < end && candidates[i].named && candidates[i].dir == candidates[begin].dir) ++i;
    return i;
}

// Splits and probes paths[begin, end) into out, a long run of one folder (the batches of a
// search are one folder each) by name in that folder. The folder is opened and closed here,
// on the thread that runs this: on the pool's threads no descriptor of another thread is
// valid, so nothing but paths comes in.
void ProbeRange(const std::vector<std::string>& paths, std::vector<Candidate>& out, std::size_t begin,
                std::size_t end, bool listedAsRegular) {
    for (std::size_t i = begin; i < end; ++i) Split(paths[i], out[i]);
    for (std::size_t runEnd; begin < end; begin = runEnd) {
        runEnd = RunEnd(out, begin, end);
        if (!out[begin].named) continue;  // a run of one
        if (runEnd - begin < kFolderRunFrom) {
            for (std::size_t i = begin; i < runEnd; ++i) out[i].probe = ProbeFile(paths[i], listedAsRegular);
            continue;
        }
        // The probe opens only regular files, never blocking; busy files come back with zeros.
        const OpenFolder folder(out[begin].dir);
        for (std::size_t i = begin; i < runEnd; ++i) {
            const std::string& path = paths[i];
            out[i].probe = folder.IsOpen() ? ProbeFileAt(folder.Fd(), path.substr(path.rfind('/') + 1), listedAsRegular)
                                           : ProbeFile(path, listedAsRegular);
        }
    }
}

// Measured on tmpfs and ext4 with helpers of descriptor tables of their own: 8 threads
// probe batches of 512 paths in half the time of one, 128 paths in three quarters, 64 in
// about the same. A network file system, where each call waits on a round trip, pays
// sooner, and even where the threads share one table.
constexpr std::size_t kParallelFrom = 128;
constexpr std::size_t kParallelRemoteFrom = 64;
constexpr std::size_t kBlock = 16;  // paths a thread takes at a time: few shared steps, even load

// Whether the folder of a long run of paths lies on a network or user-space file system.
bool OnRemoteFileSystem(const std::vector<std::string>& paths) {
    for (std::size_t begin = 0, end; begin < paths.size(); begin = end) {
        const std::string_view folder = FolderOf(paths[begin]);
        for (end = begin + 1; end < paths.size() && FolderOf(paths[end]) == folder; ++end) {}
        if (end - begin >= kFolderRunFrom && OpenFolder(std::string(folder)).IsRemote()) return true;
    }
    return false;
}

bool PaysInParallel(const std::vector<std::string>& paths) {
    const WorkerPool& pool = WorkerPool::Shared();
    if (paths.size() < kParallelRemoteFrom || pool.Helpers() == 0) return false;
    // Threads that share one table wait on each other's opens and closes on local disks.
    return (pool.HelpersHaveOwnTables() && paths.size() >= kParallelFrom) || OnRemoteFileSystem(paths);
}

void ProbeInParallel(const std::vector<std::string>& paths, std::vector<Candidate>& out, bool listedAsRegular) {
    WorkerPool::Shared().ForEachBlock(paths.size(), kBlock, [&](std::size_t begin, std::size_t end) {
        ProbeRange(paths, out, begin, end, listedAsRegular);
    });
    // Of two probes of one file at a time (the same path twice, hard links), one can find
    // the other's flock and report busy: every busy result is probed again, alone.
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (out[i].probe.busy) out[i].probe = ProbeFile(paths[i]);
}

bool Append(TBrxFiles& files, Candidate& c) {
    if (c.probe.kind != FileProbe::Kind::Regular) return false;
    const std::size_t at = files.Add(c.probe.busy, std::move(c.dir), std::move(c.baseName), std::move(c.extension),
                                     c.probe.size, c.probe.attributes, c.probe.created, c.probe.accessed,
                                     c.probe.written);
    files.Items(at).Identity = c.probe.identity;
    return true;
}

}  // namespace

bool SplitFullPath(const std::string& fullPath, std::string& dir, std::string& baseName,
                   std::string& extension) {
    const PathSplit split = SplitAtLastSlash(fullPath);
    if (!split.hasFolder) return false;

    // Dir keeps its case (the file system is case-sensitive) and loses every final '/',
    // except for the root itself.
    dir = WithoutTrailingSlashes(split.folder);

    const std::string_view name = split.name;
    const auto dot = name.rfind('.');
    // A name that ends in a dot keeps it in BaseName: "name." and "name" are two files here.
    if (dot == std::string_view::npos || dot + 1 == name.size()) {
        baseName = name;
        extension.clear();
    } else {
        baseName = name.substr(0, dot);
        extension = name.substr(dot + 1);
    }
    return true;
}

bool SplitFullPath(const std::string& fullPath, SharedText& dir, CompactText& baseName, SharedText& extension) {
    std::string folder, name, ext;
    if (!SplitFullPath(fullPath, folder, name, ext)) return false;
    dir = folder;
    baseName = name;
    extension = ext;
    return true;
}

bool AddFile(TBrxFiles& files, const std::string& fullPath) {
    Candidate c;
    if (Split(fullPath, c)) c.probe = ProbeFile(fullPath);
    return Append(files, c);
}

std::size_t AddFiles(TBrxFiles& files, const std::vector<std::string>& fullPaths, bool listedAsRegular) {
    std::vector<Candidate> candidates(fullPaths.size());
    if (PaysInParallel(fullPaths))
        ProbeInParallel(fullPaths, candidates, listedAsRegular);
    else
        ProbeRange(fullPaths, candidates, 0, fullPaths.size(), listedAsRegular);
    std::size_t added = 0;
    for (Candidate& c : candidates) added += Append(files, c);
    return added;
}

}  // namespace brx
