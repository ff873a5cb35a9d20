#include "filelist/add_file.h"

#include "base/path_split.h"
#include "filelist/worker_pool.h"
#include "platform/file_probe.h"

namespace brx {

namespace {

// What one path becomes. Probing is kept apart from appending so that a batch can be
// probed on several threads and still be appended in input order.
struct Candidate {
    std::string dir, baseName, extension;
    FileProbe probe;  // kind Missing when the path names no file
};

void Probe(const std::string& fullPath, Candidate& c) {
    // No file name holds a NUL: the system would take the path as ending there, another file.
    if (fullPath.find('\0') != std::string::npos) return;
    if (!SplitFullPath(fullPath, c.dir, c.baseName, c.extension)) return;
    if (c.baseName.empty() && c.extension.empty()) return;  // ends in '/': no file named
    // The probe opens only regular files, never blocking; busy files come back with zeros.
    c.probe = ProbeFile(fullPath);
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

bool AddFile(TBrxFiles& files, const std::string& fullPath) {
    Candidate c;
    Probe(fullPath, c);
    return Append(files, c);
}

std::size_t AddFiles(TBrxFiles& files, const std::vector<std::string>& fullPaths) {
    std::vector<Candidate> candidates(fullPaths.size());
    if (fullPaths.size() >= kParallelFrom && WorkerPool::Shared().Helpers() > 0)
        ProbeInParallel(fullPaths, candidates);
    else
        for (std::size_t i = 0; i < fullPaths.size(); ++i) Probe(fullPaths[i], candidates[i]);
    std::size_t added = 0;
    for (Candidate& c : candidates) added += Append(files, c);
    return added;
}

}  // namespace brx
