// Adding files by search, against find(1) over the same files: 100,000 empty files in one
// folder (/S:DIR/*.*) and in 100 folders of 1,000 (/SR:DIR/*.*), on tmpfs so that the
// disk does not hide the cost of the system calls made per file. Files are added one by one
// and in the batches the command line uses, whose probes run on several cores.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/run_find.h"
#include "filelist/add_file.h"
#include "filelist/brx_files.h"
#include "filelist/file_search.h"

namespace {

constexpr int kFlatFiles = 100'000;
constexpr int kTreeDirs = 100;
constexpr int kFilesPerDir = 1'000;
constexpr int kRuns = 3;  // the best of these is shown: the others carry cold caches and noise

std::string gRoot;  // removed at exit, also when a step fails

void RemoveRoot() {
    std::error_code ec;
    std::filesystem::remove_all(gRoot, ec);
    if (ec) std::fprintf(stderr, "could not remove %s: %s\n", gRoot.c_str(), ec.message().c_str());
}

[[noreturn]] void Fail(const std::string& what) {
    std::perror(what.c_str());
    std::exit(1);
}

void CreateFiles(const std::string& dir, int count) {
    if (mkdir(dir.c_str(), 0700) != 0) Fail("mkdir " + dir);
    char name[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "/file%06d.dat", i);
        const std::string path = dir + name;
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) Fail("create " + path);
        close(fd);
    }
}

double BestSeconds(const std::function<void()>& run) {
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// What /S:DIR/*.* (subdirs false) or /SR:DIR/*.* does; returns the number of entries added.
// batched: found files are added in batches, probed in parallel, as the command line does;
// else one by one.
std::size_t SearchAndAdd(const std::string& dir, bool subdirs, bool batched) {
    brx::TBrxFiles files;
    const brx::SearchRequest request{dir, subdirs, {"*.*"}, 0};
    const brx::SearchOutcome outcome =
        batched ? brx::SearchFiles(request, [&](const brx::PathBatch& paths) { brx::AddFiles(files, paths); },
                                   nullptr, nullptr)
                : brx::SearchFiles(request, [&](const std::string& path) { brx::AddFile(files, path); }, nullptr,
                                   nullptr);
    if (outcome != brx::SearchOutcome::Completed) {
        std::fprintf(stderr, "search of %s did not complete\n", dir.c_str());
        std::exit(1);
    }
    return files.Count();
}

void Measure(const char* label, const std::string& dir, bool subdirs, int expected) {
    const double findSeconds = BestSeconds([&] { RunFind(dir); });
    std::printf("%-26s %8d files  find %.3f s (%9.0f files/s)\n", label, expected, findSeconds,
                expected / findSeconds);
    for (const bool batched : {false, true}) {
        std::size_t added = 0;
        const double searchSeconds = BestSeconds([&] { added = SearchAndAdd(dir, subdirs, batched); });
        if (added != static_cast<std::size_t>(expected)) {
            std::fprintf(stderr, "%s: %zu files added, %d expected\n", label, added, expected);
            std::exit(1);
        }
        std::printf("  search+add, %-13s %.3f s (%9.0f files/s)  %.2fx find\n",
                    batched ? "batches:" : "one by one:", searchSeconds, expected / searchSeconds,
                    searchSeconds / findSeconds);
    }
}

}  // namespace

int main() {
    char root[] = "/dev/shm/brx-search-bench-XXXXXX";
    if (!mkdtemp(root)) Fail("mkdtemp");
    gRoot = root;
    std::atexit(RemoveRoot);
    const std::string flat = gRoot + "/flat";
    const std::string tree = gRoot + "/tree";
    CreateFiles(flat, kFlatFiles);
    if (mkdir(tree.c_str(), 0700) != 0) Fail("mkdir " + tree);
    char name[16];
    for (int d = 0; d < kTreeDirs; ++d) {
        std::snprintf(name, sizeof name, "/dir%03d", d);
        CreateFiles(tree + name, kFilesPerDir);
    }

    std::printf("search_bench: best of %d runs, tmpfs\n", kRuns);
    Measure("/S:  one folder", flat, false, kFlatFiles);
    Measure("/SR: 100 x 1,000 folders", tree, true, kTreeDirs * kFilesPerDir);
    return 0;
}
