// Reading one big folder: ListDirectory (the search's listing: mask test and sort) and
// FolderNames::Load (the preview's table of a target folder's names), next to a bare loop of
// getdents64 over the same folder, the floor that the kernel sets; then FolderNames::Find of each
// name and of as many missing ones, as a preview looks them up.
//   list_bench [FOLDER [MASK]]
// Without a folder: 1,000,000 empty files IMG_000001.jpg... in a folder made for the run in
// /dev/shm (where it has inodes enough, else $TMPDIR or /tmp) and MASK IMG_*.jpg. Best of 5 runs.
#include <fcntl.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dir_search.h"
#include "platform/open_folder.h"

namespace {

constexpr int kRuns = 5;
constexpr int kFiles = 1'000'000;

std::string gRoot;  // the folder made for the run, removed at exit

void RemoveRoot() {
    if (gRoot.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(gRoot, ec);
}

[[noreturn]] void Fail(const std::string& what) {
    std::perror(what.c_str());
    std::exit(1);
}

double BestSeconds(const std::function<std::size_t()>& run, std::size_t& count) {
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        count = run();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

std::size_t GetdentsLoop(const std::string& dir) {
    static char buffer[1 << 20];
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Fail(dir);
    std::size_t names = 0;
    for (;;) {
        const long got = syscall(SYS_getdents64, fd, buffer, sizeof buffer);
        if (got < 0) Fail("getdents64 " + dir);
        if (got == 0) break;
        for (long at = 0; at < got; ++names) {
            unsigned short length = 0;
            std::memcpy(&length, buffer + at + 16, sizeof length);  // d_reclen
            at += length;
        }
    }
    close(fd);
    return names;
}

// tmpfs, unless other work has left it too few inodes for the folder.
std::string BenchBase() {
    struct statvfs fs {};
    if (statvfs("/dev/shm", &fs) == 0 && fs.f_favail > kFiles + 1000) return "/dev/shm";
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

void Print(const char* label, double seconds, std::size_t count, double floor) {
    std::printf("%-34s %9zu names  %.3f s  %.2fx the floor\n", label, count, seconds, seconds / floor);
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "";
    const std::string mask = argc > 2 ? argv[2] : "IMG_*.jpg";
    if (dir.empty()) {
        std::string root = BenchBase() + "/brx-list-bench-XXXXXX";
        if (!mkdtemp(root.data())) Fail("mkdtemp " + root);
        gRoot = dir = root;
        std::atexit(RemoveRoot);
        char name[32];
        for (int i = 1; i <= kFiles; ++i) {
            std::snprintf(name, sizeof name, "/IMG_%06d.jpg", i);
            const int fd = open((dir + name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0) Fail(dir + name);
            close(fd);
        }
    }
    std::printf("list_bench: %s, best of %d runs\n", dir.c_str(), kRuns);
    std::size_t count = 0;
    const double floor = BestSeconds([&] { return GetdentsLoop(dir); }, count);
    Print("getdents64 loop (1 MiB buffer)", floor, count, floor);
    const double listed = BestSeconds([&] {
        std::size_t visits = 0;
        if (!brx::ListDirectory(dir, mask, [&](const brx::DirEntry&) { return ++visits, true; }, false))
            Fail("ListDirectory " + dir);
        return visits;
    }, count);
    Print(("ListDirectory " + mask).c_str(), listed, count, floor);
    // The same with numbers in names by their value: at most 1.2 times the byte order.
    const double natural = BestSeconds([&] {
        std::size_t visits = 0;
        if (!brx::ListDirectory(dir, mask, [&](const brx::DirEntry&) { return ++visits, true; }, false,
                                brx::NameOrder::Natural))
            Fail("ListDirectory " + dir);
        return visits;
    }, count);
    Print(("ListDirectory " + mask + ", natural order").c_str(), natural, count, floor);
    std::printf("natural order / byte order: %.2fx\n", natural / listed);
    const double loaded = BestSeconds([&] {
        brx::FolderNames names;
        if (!names.Load(dir)) Fail("FolderNames::Load " + dir);
        return names.Count();
    }, count);
    Print("FolderNames::Load", loaded, count, floor);
    // Lookups as a preview makes them: every name of the folder, and as many that it lacks.
    brx::FolderNames names;
    if (!names.Load(dir)) Fail("FolderNames::Load " + dir);
    std::vector<std::string> all;
    if (!brx::ListDirectory(dir, mask, [&](const brx::DirEntry& e) { return all.push_back(e.name), true; }, false))
        Fail("ListDirectory " + dir);
    const double found = BestSeconds([&] {
        std::size_t hits = 0;
        for (const std::string& name : all) hits += names.Find(name).has_value() + names.Find(name + "~").has_value();
        return hits;
    }, count);
    Print("FolderNames::Find, listed + missing", found, count, floor);
    return 0;
}
