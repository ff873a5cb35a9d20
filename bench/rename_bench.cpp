// Timed driver for the preview and the renaming.
//   rename_bench [folder...]
// (a) builds previews of 250k, 500k and 1M list entries held in memory (of an empty folder:
//     no files on disk), once with names that do not collide, once with all new names equal;
// (b) in each folder given (default /dev/shm and $TMPDIR or /tmp), renames 100,000 real
//     empty files with ExecuteRenaming, without and with its journal (written in a fresh
//     folder next to the files), next to a plain renameat2 loop over as many files.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/preview/preview.h"
#include "engine/renaming/renaming.h"
#include "engine/journal/run_journal.h"
#include "filelist/add_file.h"
#include "platform/file_operations.h"
#include "platform/os_file_system.h"
#include "platform/unique_fd.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

brx::OptionsSet RenameOptions(const std::string& name, bool enumerate) {
    brx::OptionsSet options;
    options.Options = brx::DefaultOptionsRecord();
    options.Set(brx::rfChangeName, true);
    options.Set(brx::rfEnumerate, enumerate);
    options.Name = name;
    return options;
}

std::string MakeFolder(const std::string& base, const char* tag) {
    std::string pattern = base + "/brx-bench-" + tag + "-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror(pattern.c_str());
        std::exit(1);
    }
    return pattern;
}

void BenchPreview() {
    std::printf("preview of list entries in memory (no files on disk)\n");
    // A folder that exists, so that the names are checked as they would be for real files.
    const std::string folder = MakeFolder(brx::TempDirectory(), "preview");
    for (const bool equal : {false, true}) {
        for (const std::size_t n : {250'000u, 500'000u, 1'000'000u}) {
            brx::TBrxFiles files;
            for (std::size_t i = 0; i < n; ++i)
                files.Add(false, folder, "img" + std::to_string(i), "jpg", 1000, 32, 1, 2,
                          3);
            brx::OptionsSet options = RenameOptions(equal ? "same" : "holiday", !equal);
            brx::TBrxPrevFiles prevFiles;
            brx::SilentUserInterface ui;
            const auto start = Clock::now();
            brx::BuildPreview(files, options, prevFiles, brx::OsFileSystem::Instance(), ui);
            const double s = SecondsSince(start);
            std::printf("  %-22s n=%8zu  %7.3f s  %6.0f ns/entry  last: %s\n",
                        equal ? "all names equal" : "distinct names", n, s, s * 1e9 / static_cast<double>(n),
                        prevFiles.Items(n - 1).FileName().c_str());
        }
    }
    std::filesystem::remove(folder);
}

void CreateEmptyFiles(const std::string& folder, const char* prefix, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const std::string path = folder + "/" + prefix + std::to_string(i);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 || close(fd) != 0) {
            std::perror(path.c_str());
            std::exit(1);
        }
    }
    // Both contenders start with the creations written out, not with a journal to flush.
    if (const brx::UniqueFd dirFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dirFd)
        syncfs(dirFd.Get());
}

// The plain loop the renaming is measured against: one renameat2(RENAME_NOREPLACE) per file.
double PlainRenameLoop(const std::string& folder, std::size_t n) {
    CreateEmptyFiles(folder, "p", n);
    char from[4096], to[4096];
    // The preview before a renaming has looked up every new name; so does this loop, untimed.
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(to, sizeof to, "%s/q%zu", folder.c_str(), i);
        struct stat st;
        stat(to, &st);
    }
    const auto start = Clock::now();
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(from, sizeof from, "%s/p%zu", folder.c_str(), i);
        std::snprintf(to, sizeof to, "%s/q%zu", folder.c_str(), i);
        if (syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 1u /*RENAME_NOREPLACE*/) != 0) {
            std::perror("renameat2");
            std::exit(1);
        }
    }
    return SecondsSince(start);
}

// The renaming of n files in folder, journaled when journalFolder is not empty.
double EngineRename(const std::string& folder, std::size_t n, const std::string& journalFolder) {
    CreateEmptyFiles(folder, "e", n);
    brx::TBrxFiles files;
    for (std::size_t i = 0; i < n; ++i) brx::AddFile(files, folder + "/e" + std::to_string(i));
    brx::OptionsSet options = RenameOptions("r", true);
    brx::TBrxPrevFiles prevFiles;
    brx::SilentUserInterface ui;
    brx::FileSystem& fs = brx::OsFileSystem::Instance();
    brx::BuildPreview(files, options, prevFiles, fs, ui);
    const auto start = Clock::now();
    std::string why;
    std::unique_ptr<brx::RunJournal> journal =
        journalFolder.empty() ? nullptr : brx::RunJournal::Begin(journalFolder, "run", why);
    if (!journalFolder.empty() && !journal) {
        std::fprintf(stderr, "no journal: %s\n", why.c_str());
        std::exit(1);
    }
    const brx::RenameSummary summary = journal ? brx::ExecuteRenaming(files, options, prevFiles, fs, ui, *journal)
                                                : brx::ExecuteRenaming(files, options, prevFiles, fs, ui);
    const double s = SecondsSince(start);
    if (summary.Renamed != n || !summary.NotDone.empty()) {
        std::fprintf(stderr, "renaming incomplete: %zu of %zu\n", summary.Renamed, n);
        std::exit(1);
    }
    return s;
}

void BenchRenaming(const std::string& base) {
    constexpr std::size_t n = 100'000;
    constexpr int kRounds = 4;
    double plainBest = 1e9, engineBest = 1e9, journaledBest = 1e9;
    // Alternating, best of kRounds, each folder removed right after its run, and the two engine
    // contenders in turn first: less noise from the cache and from what the last one left.
    for (int round = 0; round < kRounds; ++round) {
        const auto timed = [&](const char* tag, auto run) {
            const std::string folder = MakeFolder(base, tag);
            const double s = run(folder);
            std::filesystem::remove_all(folder);
            return s;
        };
        const auto engine = [&] {
            engineBest = std::min(engineBest, timed("engine", [&](const std::string& f) { return EngineRename(f, n, {}); }));
        };
        const auto journaled = [&] {
            const std::string journalFolder = MakeFolder(base, "journal");
            journaledBest = std::min(journaledBest, timed("journaled", [&](const std::string& f) {
                                         return EngineRename(f, n, journalFolder);
                                     }));
            std::filesystem::remove_all(journalFolder);
        };
        plainBest = std::min(plainBest, timed("plain", [&](const std::string& f) { return PlainRenameLoop(f, n); }));
        if (round % 2 == 0) {
            engine();
            journaled();
        } else {
            journaled();
            engine();
        }
    }
    const double plainRate = static_cast<double>(n) / plainBest, engineRate = static_cast<double>(n) / engineBest,
                 journaledRate = static_cast<double>(n) / journaledBest;
    std::printf("renaming %zu empty files in %s\n  plain renameat2 loop %9.0f files/s\n"
                "  ExecuteRenaming      %9.0f files/s  (%.0f%% of the plain loop)\n"
                "  ... with its journal %9.0f files/s  (%.0f%% of the plain loop; the journal adds %.1f%% to the run)\n",
                n, base.c_str(), plainRate, engineRate, 100.0 * engineRate / plainRate, journaledRate,
                100.0 * journaledRate / plainRate, 100.0 * (journaledBest - engineBest) / engineBest);
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("BRX_BENCH_RENAMING_ONLY")) BenchPreview();
    std::vector<std::string> folders(argv + 1, argv + argc);
    if (folders.empty()) folders = {"/dev/shm", brx::TempDirectory()};
    for (const std::string& folder : folders) BenchRenaming(folder);
}
