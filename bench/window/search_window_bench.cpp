// The search dialog and the add-files dialog over large folders on tmpfs (or, when it has
// not inodes enough left, in $TMPDIR, else /tmp, where the tree is timed warm in the cache), in the windowed
// program's own classes (offscreen): a search of 1,000,000 files in 10,000 folders into a
// list window against find(1) over the same tree, the longest time the event loop had to
// wait meanwhile, how soon "&Stop" takes effect, and the add-files pane listing a folder of
// 100,000 files and scrolling through it.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/run_find.h"
#include "tests/support/scoped_env.h"
#include "ui/filelist/name_list_form.h"
#include "ui/gui_user_interface.h"
#include "ui/search/add_files_form.h"
#include "ui/search/file_pane_model.h"
#include "ui/search/file_search_form.h"

namespace {

constexpr int kTopFolders = 100;
constexpr int kFoldersEach = 100;  // 10,000 folders beneath the top ones
constexpr int kFilesEach = 100;    // 1,000,000 files
constexpr int kPaneFiles = 100'000;
constexpr int kStopAfterMs = 1000;

std::string gRoot;

void RemoveRoot() {
    std::error_code ec;
    std::filesystem::remove_all(gRoot, ec);
}

[[noreturn]] void Fail(const std::string& what) {
    std::perror(what.c_str());
    std::exit(1);
}

void MakeDir(const std::string& dir) {
    if (mkdir(dir.c_str(), 0700) != 0) Fail("mkdir " + dir);
}

void CreateFiles(const std::string& dir, int count) {
    MakeDir(dir);
    char name[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "/file%06d.dat", i);
        const int fd = open((dir + name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) Fail("create " + dir + name);
        close(fd);
    }
}

double FindSeconds(const std::string& dir) {
    QElapsedTimer clock;
    clock.start();
    RunFind(dir);
    return clock.nsecsElapsed() / 1e9;
}

// The longest wait between two turns of the event loop, seen by a timer that wants to run
// every millisecond.
class TFreezeMeter {
public:
    TFreezeMeter() {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, clock_.restart());
        });
    }
    void Start() {
        longest_ = 0;
        clock_.start();
        timer_.start();
    }
    qint64 StopMs() {
        timer_.stop();
        return std::max(longest_, clock_.elapsed());
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

struct TSearchRun {
    double seconds = 0;
    qint64 longestFreezeMs = 0;
    std::size_t files = 0;
    brx::SearchOutcome outcome{};
};

// One search of the tree through a shown dialog into a new list window, the list refreshed.
// stopAfterMs > 0: "&Stop" is clicked that long after the start.
TSearchRun Search(const std::string& dir, brx::ui::GuiUserInterface& ui, int stopAfterMs, qint64* stopLatencyMs) {
    brx::OptionsSet defaults;
    defaults.AddFiles = dir;
    defaults.Filters = {"*.*"};
    defaults.Set(brx::rfSubdirs, true);
    brx::ui::SharedColumnLayout layout;
    brx::ui::TNameListForm list(defaults, ui, layout);
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    list.show();
    brx::ui::TFileSearchForm form(list, nullptr, ui);
    form.show();
    QApplication::processEvents();
    QElapsedTimer clock;
    if (stopAfterMs > 0)
        QTimer::singleShot(stopAfterMs, &form, [&] { form.CancelButton->click(); });
    TFreezeMeter freeze;
    freeze.Start();
    clock.start();
    TSearchRun run;
    run.outcome = form.SearchClick();
    if (stopLatencyMs) *stopLatencyMs = clock.elapsed() - stopAfterMs;
    list.RefreshList();
    run.seconds = clock.nsecsElapsed() / 1e9;
    run.longestFreezeMs = freeze.StopMs();
    run.files = list.Files.Count();
    return run;
}

// Lets messages run after every call, as a loop asking after every directory entry would.
class TEveryEntryUi : public brx::ui::GuiUserInterface {
public:
    void ProcessPendingMessages() override { QCoreApplication::processEvents(); }
};

// tmpfs, unless other work has left it too few inodes for the tree.
std::string BenchFolder() {
    struct statvfs fs {};
    const unsigned long needed = kTopFolders * kFoldersEach * (kFilesEach + 1) + kPaneFiles + 1000;
    if (statvfs("/dev/shm", &fs) == 0 && fs.f_favail > needed) return "/dev/shm";
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::string root = BenchFolder() + "/brx-window-bench-XXXXXX";
    if (!mkdtemp(root.data())) Fail("mkdtemp");
    gRoot = root;
    std::atexit(RemoveRoot);
    const brx::test::ScopedEnv store("BRIXTOL_REGISTRY_DIR", (gRoot + "/registry").c_str());
    QApplication app(argc, argv);

    const std::string tree = gRoot + "/tree";
    MakeDir(tree);
    char name[32];
    for (int t = 0; t < kTopFolders; ++t) {
        std::snprintf(name, sizeof name, "/top%03d", t);
        MakeDir(tree + name);
        for (int f = 0; f < kFoldersEach; ++f) {
            char sub[32];
            std::snprintf(sub, sizeof sub, "/dir%03d", f);
            CreateFiles(tree + name + sub, kFilesEach);
        }
    }
    const int expected = kTopFolders * kFoldersEach * kFilesEach;
    const double find = std::min(FindSeconds(tree), FindSeconds(tree));
    std::printf("search_window_bench: %s, %d files in %d folders\n", gRoot.c_str(), expected,
                kTopFolders * (kFoldersEach + 1));
    std::printf("  find -type f                      %6.3f s\n", find);

    brx::ui::GuiUserInterface ui;
    const TSearchRun full = Search(tree, ui, 0, nullptr);
    if (full.files != static_cast<std::size_t>(expected)) {
        std::fprintf(stderr, "%zu files found, %d expected\n", full.files, expected);
        return 1;
    }
    std::printf("  search dialog, list filled        %6.3f s  %.2fx find  longest freeze %lld ms\n",
                full.seconds, full.seconds / find, static_cast<long long>(full.longestFreezeMs));
    qint64 latency = 0;
    const TSearchRun stopped = Search(tree, ui, kStopAfterMs, &latency);
    std::printf("  \"&Stop\" after %d ms                took effect %lld ms later, %zu files kept\n",
                kStopAfterMs, static_cast<long long>(latency), stopped.files);
    TEveryEntryUi everyEntry;
    const TSearchRun each = Search(tree, everyEntry, 0, nullptr);
    std::printf("  messages after every entry        %6.3f s  %.2fx find\n", each.seconds, each.seconds / find);

    const std::string flat = gRoot + "/flat";
    CreateFiles(flat, kPaneFiles);
    brx::OptionsSet defaults;
    defaults.AddFiles = flat;
    brx::ui::SharedColumnLayout layout;
    brx::ui::TNameListForm list(defaults, ui, layout);
    QElapsedTimer clock;
    clock.start();
    brx::ui::TAddFiles dialog(list, ui, std::nullopt);
    dialog.show();
    QApplication::processEvents();
    const double listed = clock.nsecsElapsed() / 1e9;
    if (dialog.Files->rowCount() != kPaneFiles) {
        std::fprintf(stderr, "%d files in the pane, %d expected\n", dialog.Files->rowCount(), kPaneFiles);
        return 1;
    }
    clock.restart();
    QScrollBar* bar = dialog.FileList->verticalScrollBar();
    for (int step = 0; step <= 100; ++step) {
        bar->setValue(bar->maximum() * step / 100);
        dialog.FileList->viewport()->repaint();
    }
    const double scrolled = clock.nsecsElapsed() / 1e9;
    clock.restart();
    dialog.SelectAllClick();
    const double marked = clock.nsecsElapsed() / 1e9;
    std::printf("  add-files pane, %d files     listed and shown %.3f s, 100 scroll steps %.3f s, all marked %.3f s\n",
                kPaneFiles, listed, scrolled, marked);
    dialog.reject();
    return 0;
}
