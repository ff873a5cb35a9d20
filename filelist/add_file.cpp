#include "filelist/add_file.h"

#include <algorithm>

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
    bool listedAsRegular = false;
    const OpenFolder* folder = nullptr;  // the open folder to probe the name in, if any
};

bool Split(const std::string& fullPath, Candidate& c) {
    // No file name holds a NUL: the system would take the path as ending there, another file.
    // A path that ends in '/' names no file.
    c.named = fullPath.find('\0') == std::string::npos &&
              SplitFullPath(fullPath, c.dir, c.baseName, c.extension) && !(c.baseName.empty() && c.extension.empty());
    return c.named;
}

void Probe(const std::string& fullPath, Candidate& c) {
    if (!c.named) return;
    // The probe opens only regular files, never blocking; busy files come back with zeros.
    if (c.folder && c.folder->IsOpen())
        c.probe = ProbeFileAt(c.folder->Fd(), fullPath.substr(fullPath.rfind('/') + 1), c.listedAsRegular);
    else
        c.probe = ProbeFile(fullPath, c.listedAsRegular);
}

// Runs of at least this many paths in one folder are probed in the folder held open.
constexpr std::size_t kFolderRunFrom = 8;

// Opens the folder of every long run of candidates in one folder (the batches of a search
// are one folder each) and points its candidates at it.
std::vector<OpenFolder> OpenFolders(std::vector<Candidate>& candidates) {
    std::vector<OpenFolder> folders;
    std::vector<std::pair<std::size_t, std::size_t>> runs;  // [begin, end) of each folder opened
    for (std::size_t begin = 0, end; begin < candidates.size(); begin = end) {
        end = begin + 1;
        while (end < candidates.size() && candidates[end].named && candidates[end].dir == candidates[begin].dir) ++end;
        if (candidates[begin].named && end - begin >= kFolderRunFrom) runs.emplace_back(begin, end);
    }
    folders.reserve(runs.size());  // the candidates point into it: it must not move
    for (const auto& [begin, end] : runs) {
        folders.emplace_back(candidates[begin].dir);
        for (std::size_t i = begin; i < end; ++i) candidates[i].folder = &folders.back();
    }
    return folders;
}

bool Append(TBrxFiles& files, Candidate& c) {
    if (c.probe.kind != FileProbe::Kind::Regular) return false;
    const std::size_t at = files.Add(c.probe.busy, std::move(c.dir), std::move(c.baseName), std::move(c.extension),
                                     c.probe.size, c.probe.attributes, c.probe.created, c.probe.accessed,
                                     c.probe.written);
    files.Items(at).Identity = c.probe.identity;
    return true;
}

constexpr std::size_t kParallelFrom = 64;  // below this, sharing out the work costs more than it saves
constexpr std::size_t kBlock = 16;         // paths a thread takes at a time: few shared steps, even load

void ProbeInParallel(const std::vector<std::string>& paths, std::vector<Candidate>& out) {
    WorkerPool::Shared().ForEachBlock(paths.size(), kBlock, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) Probe(paths[i], out[i]);
    });
    // Of two probes of one file at a time (the same path twice, hard links), one can find
    // the other's flock and report busy: every busy result is probed again, alone.
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (out[i].probe.busy) out[i].probe = ProbeFile(paths[i]);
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

bool SplitFullPath(const std::string& fullPath, SharedPath& dir, std::string& baseName, std::string& extension) {
    std::string folder;
    if (!SplitFullPath(fullPath, folder, baseName, extension)) return false;
    dir = folder;
    return true;
}

bool AddFile(TBrxFiles& files, const std::string& fullPath) {
    Candidate c;
    if (Split(fullPath, c)) Probe(fullPath, c);
    return Append(files, c);
}

std::size_t AddFiles(TBrxFiles& files, const std::vector<std::string>& fullPaths, bool listedAsRegular) {
    std::vector<Candidate> candidates(fullPaths.size());
    for (std::size_t i = 0; i < fullPaths.size(); ++i) {
        Split(fullPaths[i], candidates[i]);
        candidates[i].listedAsRegular = listedAsRegular;
    }
    const std::vector<OpenFolder> folders = OpenFolders(candidates);
    // Measured on local disks and tmpfs: one thread probes faster than eight (their opens
    // and closes contend in the kernel); a network file system pays a round trip per call.
    const bool remote = std::any_of(folders.begin(), folders.end(), [](const OpenFolder& f) { return f.IsRemote(); });
    if (remote && fullPaths.size() >= kParallelFrom && WorkerPool::Shared().Helpers() > 0)
        ProbeInParallel(fullPaths, candidates);
    else
        for (std::size_t i = 0; i < fullPaths.size(); ++i) Probe(fullPaths[i], candidates[i]);
    std::size_t added = 0;
    for (Candidate& c : candidates) added += Append(files, c);
    return added;
}

}  // namespace brx
