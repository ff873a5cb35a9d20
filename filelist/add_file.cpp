#include "filelist/add_file.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "base/path_split.h"
#include "filelist/worker_pool.h"
#include "platform/file_probe.h"
#include "platform/open_folder.h"

namespace brx {

namespace {

// A file name cut at its last dot. A name that ends in a dot keeps it in the base name:
// "name." and "name" are two files here.
struct NameSplit {
    std::string_view baseName, extension;
};

NameSplit SplitName(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == name.size()) return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

// An entry's Dir from the text of a path before its name (up to its last '/'): its case
// kept (the file system is case-sensitive), every final '/' gone except for the root itself.
std::string_view DirOf(std::string_view folder) { return WithoutTrailingSlashes(SplitAtLastSlash(folder).folder); }

// No file name holds a NUL: the system would take the path as ending there, another file.
bool HoldsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// What one path of a batch becomes, made on any thread. The entry's folder and extension
// handles are made where it is appended: handles are made under one lock and copied with a
// shared count, which threads side by side would wait on.
struct Candidate {
    CompactText baseName;
    std::size_t extensionAt = 0;  // where the extension begins in the name; its size: none
    bool named = false;           // the path names a file (a name without a NUL)
    FileProbe probe;              // kind Missing when the path names no file
};

// Runs of at least this many paths in one folder are probed in the folder held open.
constexpr std::size_t kFolderRunFrom = 8;

// Splits and probes the paths [begin, end) of batch into out, a long run of one folder by
// name in that folder. The folder is opened and closed here, on the thread that runs this:
// on the pool's threads no descriptor of another thread is valid, so nothing but paths
// comes in.
void ProbeRange(const PathBatch& batch, std::vector<Candidate>& out, std::size_t begin, std::size_t end,
                bool listedAsRegular) {
    std::string name, path;  // reused: no string per path
    for (std::size_t r = batch.RunOf(begin); begin < end; ++r) {
        const PathBatch::Run run = batch.RunAt(r);
        const std::size_t runEnd = std::min(run.end, end);
        const bool folderNamed = !HoldsNul(run.folder);
        for (std::size_t i = begin; i < runEnd; ++i) {
            const std::string_view fileName = batch.Name(i);
            Candidate& c = out[i];
            c.named = folderNamed && !fileName.empty() && !HoldsNul(fileName);
            if (!c.named) continue;
            const NameSplit split = SplitName(fileName);
            c.baseName = split.baseName;
            c.extensionAt = fileName.size() - split.extension.size();
        }
        std::optional<OpenFolder> folder;
        if (runEnd - begin >= kFolderRunFrom && folderNamed) folder.emplace(std::string(DirOf(run.folder)));
        // The probe opens only regular files, never blocking; busy files come back with zeros.
        for (std::size_t i = begin; i < runEnd; ++i) {
            if (!out[i].named) continue;
            if (folder && folder->IsOpen()) {
                name = batch.Name(i);
                out[i].probe = ProbeFileAt(folder->Fd(), name, listedAsRegular);
            } else {
                (path = run.folder) += batch.Name(i);
                out[i].probe = ProbeFile(path, listedAsRegular);
            }
        }
        begin = runEnd;
    }
}

// Measured on tmpfs and ext4 with helpers of descriptor tables of their own: 8 threads
// probe batches of 512 paths in half the time of one, 128 paths in three quarters, 64 in
// about the same. A network file system, where each call waits on a round trip, pays
// sooner, and even where the threads share one table.
constexpr std::size_t kParallelFrom = 128;
constexpr std::size_t kParallelRemoteFrom = 64;
constexpr std::size_t kBlock = 64;  // paths a thread takes at a time: few shared steps, even load

// Whether the folder of a long run of paths lies on a network or user-space file system.
bool OnRemoteFileSystem(const PathBatch& batch) {
    for (std::size_t r = 0; r < batch.Runs(); ++r) {
        const PathBatch::Run run = batch.RunAt(r);
        if (run.end - run.begin >= kFolderRunFrom && OpenFolder(std::string(DirOf(run.folder))).IsRemote())
            return true;
    }
    return false;
}

bool PaysInParallel(const PathBatch& batch) {
    const WorkerPool& pool = WorkerPool::Shared();
    if (batch.size() < kParallelRemoteFrom || pool.Helpers() == 0) return false;
    // Threads that share one table wait on each other's opens and closes on local disks.
    return (pool.HelpersHaveOwnTables() && batch.size() >= kParallelFrom) || OnRemoteFileSystem(batch);
}

// Appends the entries of the regular files of a batch in order; only handles are made and
// moved here.
class Appender {
public:
    Appender(TBrxFiles& files, const PathBatch& batch, std::vector<Candidate>& candidates)
        : files_(files), batch_(batch), candidates_(candidates) {
        files.MakeRoomFor(batch.size() + batch.Following());
        // Entries come folder by folder, mostly of one extension: the last ones are shared
        // without a lookup.
        if (files.Count() > 0) {
            dir_ = files.Items(files.Count() - 1).Dir;
            extension_ = files.Items(files.Count() - 1).Extension;
        }
    }

    // The candidates [begin, end), which follow those appended so far.
    void Append(std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            while (i >= run_.end) {
                run_ = batch_.RunAt(nextRun_++);
                dirMade_ = false;
            }
            Candidate& c = candidates_[i];
            const FileProbe& p = c.probe;
            if (p.kind != FileProbe::Kind::Regular) continue;
            if (!dirMade_) dir_ = SharedText::Of(DirOf(run_.folder), dir_);
            dirMade_ = true;
            extension_ = SharedText::Of(batch_.Name(i).substr(c.extensionAt), extension_);
            files_.Add(TBrxFile{dir_, std::move(c.baseName), extension_, p.size, p.attributes, p.busy, p.created,
                                p.accessed, p.written, p.identity});
            ++added_;
        }
    }
    std::size_t Added() const { return added_; }

private:
    TBrxFiles& files_;
    const PathBatch& batch_;
    std::vector<Candidate>& candidates_;
    SharedText dir_, extension_;
    PathBatch::Run run_{{}, 0, 0};  // the run of the candidate appended last
    std::size_t nextRun_ = 0;
    bool dirMade_ = false;  // dir_ is run_'s
    std::size_t added_ = 0;
};

}  // namespace

// A batch added on every thread: Start probes it on the helpers alone, Finish joins them,
// appends what is probed meanwhile, in order, up to the first busy file, then the rest.
class ParallelAdd {
public:
    // batch must stay until Finish.
    ParallelAdd(TBrxFiles& files, const PathBatch& batch, bool listedAsRegular)
        : batch_(batch),
          candidates_(batch.size()),
          appender_(files, batch, candidates_),
          probe_([this, listedAsRegular](std::size_t begin, std::size_t end) {
              ProbeRange(batch_, candidates_, begin, end, listedAsRegular);
          }) {}
    ParallelAdd(const ParallelAdd&) = delete;
    ParallelAdd& operator=(const ParallelAdd&) = delete;
    // A batch started and never finished adds nothing; its probes are still waited for.
    ~ParallelAdd() {
        if (!started_) return;
        try {
            WorkerPool::Shared().FinishInOrder([](std::size_t, std::size_t) {});
        } catch (...) {  // NOLINT(bugprone-empty-catch): nothing of the batch is kept
        }
    }

    void Start() {
        WorkerPool::Shared().Start(batch_.size(), kBlock, probe_);
        started_ = true;
    }
    // Returns how many entries were added.
    std::size_t Finish() {
        started_ = false;
        std::size_t appended = 0;  // the candidates before it are appended
        bool busyMet = false;
        WorkerPool::Shared().FinishInOrder([&](std::size_t begin, std::size_t end) {
            if (busyMet) return;
            while (appended < end && !candidates_[appended].probe.busy) ++appended;
            appender_.Append(begin, appended);
            busyMet = appended < end;
        });
        // Of two probes of one file at a time (the same path twice, hard links), one can find
        // the other's flock and report busy: once every probe is done, every busy result is
        // probed again, alone, and the rest appended after it.
        for (std::size_t i = appended; i < batch_.size(); ++i)
            if (candidates_[i].probe.busy) candidates_[i].probe = ProbeFile(batch_.FullPath(i));
        appender_.Append(appended, batch_.size());
        return appender_.Added();
    }

private:
    const PathBatch& batch_;
    std::vector<Candidate> candidates_;
    Appender appender_;
    const std::function<void(std::size_t, std::size_t)> probe_;
    bool started_ = false;
};

namespace {

// A list of paths goes in as batches of this many: a batch's probes are held until it is
// appended.
constexpr std::size_t kListBatch = 16384;

std::size_t AddOnThisThread(TBrxFiles& files, const PathBatch& batch, bool listedAsRegular) {
    if (batch.empty()) return 0;
    std::vector<Candidate> candidates(batch.size());
    ProbeRange(batch, candidates, 0, batch.size(), listedAsRegular);
    Appender appender(files, batch, candidates);
    appender.Append(0, batch.size());
    return appender.Added();
}

}  // namespace

bool SplitFullPath(const std::string& fullPath, std::string& dir, std::string& baseName,
                   std::string& extension) {
    const PathSplit split = SplitAtLastSlash(fullPath);
    if (!split.hasFolder) return false;
    dir = WithoutTrailingSlashes(split.folder);
    const NameSplit name = SplitName(split.name);
    baseName = name.baseName;
    extension = name.extension;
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
    PathBatch one;
    return one.AddPath(fullPath) && AddFiles(files, one) == 1;
}

std::size_t AddFiles(TBrxFiles& files, const PathBatch& batch, bool listedAsRegular) {
    if (!PaysInParallel(batch)) return AddOnThisThread(files, batch, listedAsRegular);
    ParallelAdd add(files, batch, listedAsRegular);
    add.Start();
    return add.Finish();
}

std::size_t AddFiles(TBrxFiles& files, const std::vector<std::string>& fullPaths, bool listedAsRegular) {
    std::size_t added = 0;
    PathBatch batch;
    for (std::size_t i = 0; i < fullPaths.size(); ++i) {
        // A path without a directory part names no file: it adds nothing.
        batch.AddPath(fullPaths[i]);
        if (batch.size() == kListBatch || i + 1 == fullPaths.size()) {
            added += AddFiles(files, batch, listedAsRegular);
            batch.clear();
        }
    }
    return added;
}

FoundFilesAdder::FoundFilesAdder(TBrxFiles& files, bool listedAsRegular)
    : files_(files), listedAsRegular_(listedAsRegular) {}

FoundFilesAdder::~FoundFilesAdder() = default;

void FoundFilesAdder::Add(const PathBatch& batch) {
    AppendProbed();
    if (!PaysInParallel(batch)) {
        AddOnThisThread(files_, batch, listedAsRegular_);
        return;
    }
    probing_ = batch;
    probingAdd_ = std::make_unique<ParallelAdd>(files_, probing_, listedAsRegular_);
    probingAdd_->Start();
}

void FoundFilesAdder::AppendProbed() {
    if (const std::unique_ptr<ParallelAdd> add = std::move(probingAdd_)) add->Finish();
}

void FoundFilesAdder::Finish() {
    AppendProbed();
    probing_ = PathBatch();  // its room is not held while the list is used
}

}  // namespace brx
