#include "filelist/add_file.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "base/path_split.h"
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

constexpr std::size_t kParallelFrom = 64;  // below this, starting threads costs more than it saves
constexpr unsigned kMaxThreads = 8;
constexpr std::size_t kBlock = 16;  // paths a thread takes at a time: few shared steps, even load

unsigned ThreadsFor(std::size_t paths) {
    if (paths < kParallelFrom) return 1;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min({cores, std::size_t{kMaxThreads}, (paths + kBlock - 1) / kBlock}));
}

void ProbeInParallel(const std::vector<std::string>& paths, std::vector<Candidate>& out, unsigned threads) {
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto work = [&] {
        try {
            for (std::size_t begin; (begin = next.fetch_add(kBlock)) < paths.size();)
                for (std::size_t i = begin, end = std::min(begin + kBlock, paths.size()); i < end; ++i)
                    Probe(paths[i], out[i]);
        } catch (...) {
            next = paths.size();  // the other threads stop too
            const std::lock_guard guard(failureLock);
            if (!failure) failure = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(threads - 1);
        try {
            for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
        } catch (const std::system_error&) {
            // No more threads to be had: those started and this one share the work.
        }
        work();
    }  // the helpers are joined here
    if (failure) std::rethrow_exception(failure);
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
    if (const unsigned threads = ThreadsFor(fullPaths.size()); threads > 1)
        ProbeInParallel(fullPaths, candidates, threads);
    else
        for (std::size_t i = 0; i < fullPaths.size(); ++i) Probe(fullPaths[i], candidates[i]);
    std::size_t added = 0;
    for (Candidate& c : candidates) added += Append(files, c);
    return added;
}

}  // namespace brx
