// End to end, side by side in one run: empty files IMG_000001.jpg... renamed to holiday_....jpg
// by a plain renameat2 loop, by mmv and perl rename (where installed) and by brixtol-cli
// (/S: or /SR: then /R --yes), each as a process of its own under /usr/bin/time for its peak
// memory, in one folder and spread over 1,000 folders; every file's new name is checked;
// then brixtol-cli's preview alone (--dry-run --format=tsv; once more with every new name taken
// by another file of the folder) and its /SR: search over a tree of
// folders of 1,000 files next to find(1) with and without a stat of each file.
//   e2e_bench [--files=N[,N...]] [--runs=R] [--shapes=1,1000] [FOLDER...]
// Defaults: 10,000 and 100,000 files (median of 5) and 1,000,000 files (median of 3), in
// /dev/shm and in $TMPDIR (else /tmp), in 1 and in 1,000 folders. --runs sets the runs of
// every size, --shapes the numbers of folders the renamed files are spread over.
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_operations.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string gRoot;  // the folder of the current size and file system, removed at exit

void RemoveRoot() {
    if (gRoot.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(gRoot, ec);
    gRoot.clear();
}

[[noreturn]] void Fail(const std::string& what) {
    std::perror(what.c_str());
    std::exit(1);
}

// The loop every contender is measured against: list the folder, one renameat2
// (RENAME_NOREPLACE) with two full paths per file; the sub-folders of dir (one level) the same.
void PlainLoop(const std::string& dir) {
    DIR* stream = opendir(dir.c_str());
    if (!stream) Fail(dir);
    std::vector<std::string> names, folders;
    while (const dirent* e = readdir(stream)) {
        if (std::strncmp(e->d_name, "IMG_", 4) == 0) names.emplace_back(e->d_name);
        else if (e->d_type == DT_DIR && e->d_name[0] != '.') folders.emplace_back(e->d_name);
    }
    closedir(stream);
    std::string from, to;
    for (const std::string& name : names) {
        from = dir + "/" + name;
        to = dir + "/holiday_" + name.substr(4);
        if (syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 1u /*RENAME_NOREPLACE*/) != 0)
            Fail("renameat2 " + from);
    }
    std::sort(folders.begin(), folders.end());
    for (const std::string& folder : folders) PlainLoop(dir + "/" + folder);
}

std::string FindInPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t begin = 0; begin <= dirs.size();) {
        std::size_t end = dirs.find(':', begin);
        if (end == std::string::npos) end = dirs.size();
        const std::string candidate = dirs.substr(begin, end - begin) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        begin = end + 1;
    }
    return {};
}

struct Measured {
    double seconds = 0;
    long peakKiB = 0;
};

// Runs argv under /usr/bin/time (peak memory), in cwd, stdout to /dev/null; exits with its
// error output shown when the command fails.
Measured Run(const std::vector<std::string>& command, const std::string& cwd = {}) {
    const std::string scratch = std::filesystem::temp_directory_path() / ("brx-e2e-" + std::to_string(getpid()));
    const std::string memFile = scratch + ".mem", errFile = scratch + ".err";
    std::vector<std::string> args{"/usr/bin/time", "-f", "%M", "-o", memFile};
    args.insert(args.end(), command.begin(), command.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    const auto start = Clock::now();
    pid_t pid = 0;
    const int err = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (err != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.front().c_str());
        std::ifstream errors(errFile);
        std::fprintf(stderr, "%s", std::string(std::istreambuf_iterator<char>(errors), {}).c_str());
        std::exit(1);
    }
    Measured m{std::chrono::duration<double>(Clock::now() - start).count(), 0};
    std::ifstream(memFile) >> m.peakKiB;
    std::remove(memFile.c_str());
    std::remove(errFile.c_str());
    return m;
}

// Every contender starts with the creations written out, not with a journal to flush.
void WriteOut(const std::string& dir) {
    const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        syncfs(dirFd);
        close(dirFd);
    }
}

void CreateFiles(const std::string& dir, std::size_t count, std::size_t firstNumber = 1, bool writeOut = true) {
    if (mkdir(dir.c_str(), 0700) != 0) Fail("mkdir " + dir);
    char name[32];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "/IMG_%06zu.jpg", firstNumber + i);
        const std::string path = dir + name;
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 || close(fd) != 0) Fail("create " + path);
    }
    if (writeOut) WriteOut(dir);
}

// The files of a job: in one folder, or spread evenly over folders dir0000... in number order.
struct Shape {
    std::size_t files = 0, folders = 1;
    std::size_t PerFolder() const { return (files + folders - 1) / folders; }
    std::string FolderOf(const std::string& dir, std::size_t number) const {
        if (folders == 1) return dir;
        char name[32];
        std::snprintf(name, sizeof name, "/dir%04zu", (number - 1) / PerFolder());
        return dir + name;
    }
};

void CreateJob(const std::string& dir, const Shape& shape) {
    if (shape.folders == 1) return CreateFiles(dir, shape.files);
    if (mkdir(dir.c_str(), 0700) != 0) Fail("mkdir " + dir);
    for (std::size_t first = 1; first <= shape.files; first += shape.PerFolder())
        CreateFiles(shape.FolderOf(dir, first), std::min(shape.PerFolder(), shape.files - first + 1), first, false);
    WriteOut(dir);
}

// File by file: IMG_<n>.jpg became holiday_<n>.jpg in its own folder, every n of the job
// once, nothing else left.
void CheckRenamed(const std::string& dir, const Shape& shape, const std::string& who) {
    std::vector<bool> seen(shape.files + 1);
    std::size_t renamed = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (e.is_directory()) continue;
        const std::string name = e.path().filename().string();
        char* end = nullptr;
        const std::size_t number = name.starts_with("holiday_") ? std::strtoull(name.c_str() + 8, &end, 10) : 0;
        const bool right = number >= 1 && number <= shape.files && !seen[number] && std::strcmp(end, ".jpg") == 0 &&
                           e.path().parent_path() == shape.FolderOf(dir, number);
        if (!right) {
            std::fprintf(stderr, "%s: unexpected %s\n", who.c_str(), e.path().c_str());
            std::exit(1);
        }
        seen[number] = true;
        ++renamed;
    }
    if (renamed != shape.files) {
        std::fprintf(stderr, "%s: %zu of %zu renamed\n", who.c_str(), renamed, shape.files);
        std::exit(1);
    }
}

struct Contender {
    std::string label;
    std::function<Measured(const std::string& dir, bool tree)> run;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Row {
    std::vector<double> seconds, peaks;
};

void Print(const std::string& label, const Row& row, std::size_t files, double reference,
           const char* against = "plain") {
    const double s = Median(row.seconds), kib = Median(row.peaks);
    std::printf("  %-34s %8.3f s  %7.0f files/s  %5.2fx %-5s  peak %7.1f MB  %5.0f B/file\n", label.c_str(), s,
                files / s, reference / s, against, kib / 1024, kib * 1024 / files);
}

std::string FileSystemOf(const std::string& dir) {
    struct statfs fs {};
    if (statfs(dir.c_str(), &fs) != 0) return "?";
    switch (static_cast<unsigned long>(fs.f_type)) {
        case 0x01021994: return "tmpfs";
        case 0xEF53: return "ext2/3/4";
        case 0x9123683E: return "btrfs";
        case 0x58465342: return "xfs";
        case 0x794C7630: return "overlayfs";
        default: {
            char hex[24];
            std::snprintf(hex, sizeof hex, "0x%lx", static_cast<unsigned long>(fs.f_type));
            return hex;
        }
    }
}

void Bench(const std::string& base, std::size_t files, int runs, const std::vector<std::size_t>& shapes,
           const std::string& cli) {
    char pattern[4096];
    std::snprintf(pattern, sizeof pattern, "%s/brx-e2e-XXXXXX", base.c_str());
    if (!mkdtemp(pattern)) Fail(pattern);
    const std::string root = pattern;
    gRoot = root;
    // The stored settings of brixtol-cli: none, so that the built-in default set applies.
    const std::string registry = root + "/registry", set = root + "/holiday.bxs";
    if (mkdir(registry.c_str(), 0700) != 0) Fail(registry);
    setenv("BRIXTOL_REGISTRY_DIR", registry.c_str(), 1);
    Run({cli, "--change-name=yes", "--name=holiday_", "--enumerate=yes", "--digits=6", "--start=1",
         "--save-options=" + set});
    // IMG_000001 -> IMG_000002 and so on: every new name but the last is taken by another file.
    const std::string collideSet = root + "/collide.bxs";
    Run({cli, "--change-name=yes", "--name=IMG_", "--enumerate=yes", "--digits=6", "--start=2",
         "--save-options=" + collideSet});

    // Each contender renames the files of one job folder, in one folder or in its sub-folders.
    std::vector<Contender> contenders{
        {"plain renameat2 loop", [&](const std::string& dir, bool) {
             return Run({static_cast<std::string>(std::filesystem::read_symlink("/proc/self/exe")), "--plain-loop", dir});
         }}};
    if (const std::string mmv = FindInPath("mmv"); !mmv.empty())
        contenders.push_back({"mmv", [mmv](const std::string& dir, bool tree) {
                                  if (tree) return Run({mmv, "*/IMG_*.jpg", "#1/holiday_#2.jpg"}, dir);
                                  return Run({mmv, "-r", "IMG_*.jpg", "holiday_#1.jpg"}, dir);
                              }});
    if (const std::string rename = FindInPath("file-rename"); !rename.empty())
        contenders.push_back({"perl rename (find | rename -0)", [rename](const std::string& dir, bool tree) {
                                  return Run({"/bin/sh", "-c",
                                              std::string("find \"$1\" ") + (tree ? "-mindepth 2 -maxdepth 2" : "-maxdepth 1") +
                                                  " -name 'IMG_*.jpg' -print0 | \"$2\" -0 "
                                                  "'s{/IMG_(\\d+)\\.jpg\\z}{/holiday_$1.jpg}'",
                                              "sh", dir, rename});
                              }});
    contenders.push_back({"brixtol-cli /S: (/SR:) /R --yes", [&](const std::string& dir, bool tree) {
                              return Run({cli, "/O:" + set, (tree ? "/SR:" : "/S:") + dir + "/IMG_*.jpg", "/R", "--yes"});
                          }});

    for (const std::size_t folders : shapes) {
        const Shape shape{files, folders};
        std::printf("%zu files in %zu folder%s in %s (%s), median of %d\n", files, folders, folders == 1 ? "" : "s",
                    base.c_str(), FileSystemOf(root).c_str(), runs);
        std::vector<Row> rows(contenders.size());
        for (int r = 0; r < runs; ++r) {
            // In turns, so that a slower or busier moment of the machine does not hit one alone.
            for (std::size_t c = 0; c < contenders.size(); ++c) {
                const std::string dir = root + "/job";
                CreateJob(dir, shape);
                const Measured m = contenders[c].run(dir, folders > 1);
                CheckRenamed(dir, shape, contenders[c].label);
                rows[c].seconds.push_back(m.seconds);
                rows[c].peaks.push_back(static_cast<double>(m.peakKiB));
                std::filesystem::remove_all(dir);
            }
        }
        for (std::size_t c = 0; c < contenders.size(); ++c)
            Print(contenders[c].label, rows[c], files, Median(rows[0].seconds));
        std::fflush(stdout);
    }
    Row preview, collide, search, find, findStat;
    // The preview and the search read only: one set of files serves every run. One set at a
    // time, as a file system may not hold the inodes of both.
    const auto add = [](Row& row, const Measured& m) {
        row.seconds.push_back(m.seconds);
        row.peaks.push_back(static_cast<double>(m.peakKiB));
    };
    const std::string flat = root + "/flat", tree = root + "/tree";
    CreateFiles(flat, files);
    // A search keeps its reading of a big folder for the preview only where the folder has not
    // changed for two seconds (platform/kept_listing.h): every run times a folder at rest, as a
    // user's usually is; the renaming runs above time folders just made.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    for (int r = 0; r < runs; ++r) {
        add(preview, Run({cli, "/O:" + set, "/S:" + flat + "/IMG_*.jpg", "--dry-run", "--format=tsv"}));
        add(collide, Run({cli, "/O:" + collideSet, "/S:" + flat + "/IMG_*.jpg", "--dry-run", "--format=tsv"}));
    }
    std::filesystem::remove_all(flat);
    if (mkdir(tree.c_str(), 0700) != 0) Fail(tree);
    for (std::size_t d = 0; d * 1000 < files; ++d) {
        char name[16];
        std::snprintf(name, sizeof name, "/dir%04zu", d);
        CreateFiles(tree + name, std::min<std::size_t>(1000, files - d * 1000), d * 1000 + 1);
    }
    for (int r = 0; r < runs; ++r) {
        add(search, Run({cli, "/SR:" + tree + "/*.*"}));
        add(find, Run({"find", tree, "-type", "f"}));
        add(findStat, Run({"find", tree, "-type", "f", "-printf", "%s\\n"}));
    }
    // Against find -type f here: the preview and the search rename nothing.
    const double plain = Median(find.seconds);
    std::printf("%zu files in %s (%s), read only, median of %d (x: against find -type f)\n", files, base.c_str(),
                FileSystemOf(root).c_str(), runs);
    Print("brixtol-cli preview (tsv)", preview, files, plain, "find");
    Print("... every new name taken", collide, files, plain, "find");
    Print("brixtol-cli /SR: (1,000 per folder)", search, files, plain, "find");
    Print("find -type f", find, files, plain, "find");
    Print("find -type f -printf %s (a stat)", findStat, files, plain, "find");
    RemoveRoot();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--plain-loop") == 0) {
        PlainLoop(argv[2]);
        return 0;
    }
    std::atexit(RemoveRoot);
    std::vector<std::size_t> sizes, shapes;
    int runs = 0;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.starts_with("--files=")) {
            for (const char* p = a.c_str() + 8; *p;) {
                char* end = nullptr;
                sizes.push_back(std::strtoull(p, &end, 10));
                p = *end == ',' ? end + 1 : end;
                if (sizes.back() == 0) Fail("--files: a count above 0");
            }
        } else if (a.starts_with("--shapes=")) {
            for (const char* p = a.c_str() + 9; *p;) {
                char* end = nullptr;
                shapes.push_back(std::strtoull(p, &end, 10));
                p = *end == ',' ? end + 1 : end;
                if (shapes.back() == 0 || shapes.back() > 10000) Fail("--shapes: 1 to 10,000 folders");
            }
        } else if (a.starts_with("--runs=")) {
            runs = std::atoi(a.c_str() + 7);
        } else {
            folders.push_back(a);
        }
    }
    if (sizes.empty()) sizes = {10'000, 100'000, 1'000'000};
    if (shapes.empty()) shapes = {1, 1000};
    if (folders.empty()) folders = {"/dev/shm", brx::TempDirectory()};
    const std::string cli = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin/brixtol-cli";
    if (access(cli.c_str(), X_OK) != 0) Fail(cli);
    double load[3] = {};
    getloadavg(load, 3);
    std::printf("e2e_bench: %ld cores, load average %.2f %.2f %.2f\n", sysconf(_SC_NPROCESSORS_ONLN), load[0], load[1],
                load[2]);
    for (const std::string& folder : folders)
        for (const std::size_t files : sizes) Bench(folder, files, runs > 0 ? runs : files >= 1'000'000 ? 3 : 5, shapes, cli);
    getloadavg(load, 3);
    std::printf("load average at the end %.2f %.2f %.2f\n", load[0], load[1], load[2]);
}
