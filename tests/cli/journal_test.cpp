// brixtol-cli and the renaming journal: history, undo, and runs killed part-way.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "options/options_record.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace brx::test {
namespace {

using Contents = std::map<std::string, std::string>;  // name -> content

Contents Folder(const std::string& dir) {
    Contents files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files[e.path().filename()] = ReadWholeFile(e.path().string());
    return files;
}

class CliJournal : public CliFilesTest {
protected:
    std::string xSet = OptionsSetFile(rfChangeName, "x");
};

TEST_F(CliJournal, HistoryListsRunsNewestFirstAndUndoPutsTheLastBack) {
    ASSERT_EQ(Run({"/O:" + xSet, "/L:" + ListFile("a.bxl", {a}), "/R", "--yes"}).status, 0);
    ASSERT_EQ(Run({"/O:" + xSet, "/L:" + ListFile("b.bxl", {b}), "--name=y", "/R", "--yes"}).status, 0);
    EXPECT_EQ(Folder(dir), (Contents{{"x.txt", "a"}, {"y.txt", "bb"}}));

    CliResult history = Run({"--history"});
    ASSERT_EQ(history.status, 0) << history.err;
    std::vector<std::string> lines = Lines(history.out);
    ASSERT_EQ(lines.size(), 2u) << history.out;
    for (std::size_t i = 0; i < 2; ++i) {
        const std::vector<std::string> f = Fields(lines[i]);
        ASSERT_EQ(f.size(), 5u) << lines[i];
        EXPECT_EQ(f[0], std::to_string(i + 1));
        EXPECT_EQ(f[2], "run");
        EXPECT_EQ(f[3], "1 files");
        EXPECT_EQ(f[4], dir);
    }

    const CliResult undo = Run({"--undo=2"});  // the first run: b's run stays
    EXPECT_EQ(undo.status, 0) << undo.err;
    EXPECT_EQ(Folder(dir), (Contents{{"a.txt", "a"}, {"y.txt", "bb"}}));
    EXPECT_EQ(Fields(Lines(Run({"--history"}).out)[0])[2], "undo");
    EXPECT_EQ(Run({"--undo"}).status, 0);  // redo
    EXPECT_EQ(Folder(dir), (Contents{{"x.txt", "a"}, {"y.txt", "bb"}}));

    const CliResult none = Run({"--undo=9"});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("there is no run 9 to undo"), std::string::npos) << none.err;
}

// 10,000 files renamed with swaps, a long cycle and plain moves, killed after k disk steps:
// the next start tells of the run cut short, --recover=undo brings back every original name
// with its content, --recover=finish gives the names of the run never cut short.
TEST_F(CliJournal, ARunKilledAtAnyPointIsPutBackOrFinished) {
    constexpr std::size_t kFiles = 10'000, kSwapped = 4'000;
    std::string big = tmp.mkdir("big");
    // List order: f1 f0 f3 f2 ... (swaps), then f4001 ... f9999 f4000 (a chain closing a cycle);
    // the new names are f0 f1 f2 ... in list order.
    std::vector<std::string> order;
    for (std::size_t i = 0; i < kSwapped; i += 2) order.insert(order.end(), {"f" + std::to_string(i + 1), "f" + std::to_string(i)});
    for (std::size_t i = kSwapped + 1; i < kFiles; ++i) order.push_back("f" + std::to_string(i));
    order.push_back("f" + std::to_string(kSwapped));
    std::vector<std::string> paths;
    for (const std::string& name : order) paths.push_back(big + "/" + name);
    const std::string bigList = ListFile("big.bxl", paths);
    Contents original, renamed;
    for (std::size_t i = 0; i < kFiles; ++i) {
        original[order[i]] = order[i];
        renamed["f" + std::to_string(i)] = order[i];
    }
    const std::vector<std::string> run = {"/O:" + OptionsSetFile(rfChangeName | rfEnumerate | rfRecycleOnConflict, "f"),
                                          "/L:" + bigList, "--start=0", "--digits=1", "/R", "--yes"};
    const auto reset = [&] {
        std::filesystem::remove_all(big);
        std::filesystem::create_directory(big);
        for (const std::string& name : order) tmp.write("big/" + name, name);
    };

    // Kill points in the swaps, in the cycle's plain moves, at the last step before the end mark;
    // each run cut short is put back or finished in turn (both for every point would double
    // the time).
    struct Kill {
        const char* steps;
        const char* recovery;
    };
    for (const Kill kill : {Kill{"2", "--recover=undo"}, Kill{"4001", "--recover=finish"}, Kill{"7000", "--recover=undo"},
                            Kill{"10000", "--recover=finish"}}) {
        const char* k = kill.steps;
        const std::string recovery = kill.recovery;
        {
            SCOPED_TRACE(std::string("killed after ") + k + " steps, then " + recovery);
            reset();
            {
                ScopedEnv killer("BRIXTOL_JOURNAL_TEST_KILL_AFTER", k);
                ASSERT_EQ(Run(run).status, -1) << "not killed";
            }
            const CliResult told = Run({"--history"});
            EXPECT_NE(told.err.find("was cut short; --recover=finish completes it"), std::string::npos) << told.err;
            const CliResult recovered = Run({recovery});
            EXPECT_EQ(recovered.status, 0) << recovered.err.substr(0, 2000);
            EXPECT_EQ(Folder(big), recovery == "--recover=undo" ? original : renamed);
            EXPECT_EQ(Run({"--recover=undo"}).err, "brixtol-cli: no renaming run was cut short\n");
        }
    }
}

}  // namespace
}  // namespace brx::test

namespace brx::test {
namespace {

// The journal folder of the programs RunCli starts with the registry store in tmp.
std::string JournalFolderOf(const TempDir& tmp) {
    const std::string folder = tmp.path() + "/state/brixtol/journal";
    std::filesystem::create_directories(folder);
    return folder;
}

class CliJournalTexts : public CliJournal {
protected:
    // A folder whose name would retitle and clear the terminal, with one file in it.
    std::string hostile = tmp.mkdir("e\x1b]2;owned\x07\x1b[2J\tx");
    std::string file = tmp.write(hostile.substr(tmp.path().size() + 1) + "/a.txt", "a");
    std::vector<std::string> rename = {"/O:" + xSet, "/L:" + ListFile("h.bxl", {file}), "/R", "--yes"};

    // No control character reaches the terminal; the name shows escaped.
    static void ExpectPrintable(const std::string& text) {
        EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
        EXPECT_EQ(text.find('\x07'), std::string::npos) << text;
        EXPECT_NE(text.find("e\\x1B]2;owned\\x07\\x1B[2J\\tx"), std::string::npos) << text;
    }
};

TEST_F(CliJournalTexts, AreEscapedInTheHistoryTheUndoAndTheNoticeOfARunCutShort) {
    ASSERT_EQ(Run(rename).status, 0);
    {
        SCOPED_TRACE("--history");
        const CliResult history = Run({"--history"});
        ASSERT_EQ(history.status, 0) << history.err;
        ASSERT_EQ(Lines(history.out).size(), 1u) << history.out;
        EXPECT_EQ(Fields(Lines(history.out)[0]).size(), 5u) << history.out;  // a tab in a name splits no field
        ExpectPrintable(history.out);
    }
    {
        SCOPED_TRACE("--undo, a file gone since");
        std::filesystem::remove(hostile + "/x.txt");
        const CliResult undo = Run({"--undo"});
        EXPECT_EQ(undo.status, 1) << undo.err;
        ExpectPrintable(undo.err);
        EXPECT_NE(undo.err.find("  not done: "), std::string::npos) << undo.err;
    }
    {
        SCOPED_TRACE("the notice of a run cut short");
        tmp.write(hostile.substr(tmp.path().size() + 1) + "/a.txt", "a");
        {
            ScopedEnv killer("BRIXTOL_JOURNAL_TEST_KILL_AFTER", "1");
            ASSERT_EQ(Run(rename).status, -1) << "not killed";
        }
        const CliResult start = Run({"/L:" + list, "--dry-run"});
        EXPECT_NE(start.err.find("was cut short"), std::string::npos) << start.err;
        ExpectPrintable(start.err);
        const CliResult recovered = Run({"--recover=undo"});
        ExpectPrintable(recovered.err);
    }
}

// The history tells which runs are undone: undoing the newest run marks it, and undoing that
// undo (a redo) marks the undo instead.
TEST_F(CliJournal, HistoryTellsWhichRunsAreUndone) {
    ASSERT_EQ(Run({"/O:" + xSet, "/L:" + ListFile("a.bxl", {a}), "/R", "--yes"}).status, 0);
    ASSERT_EQ(Run({"/O:" + xSet, "/L:" + ListFile("b.bxl", {b}), "--name=y", "/R", "--yes"}).status, 0);
    // After each step: the kind and the last field of each line of --history, newest first.
    using Shown = std::vector<std::pair<std::string, std::string>>;
    const auto shown = [&] {
        Shown lines;
        for (const std::string& line : Lines(Run({"--history"}).out)) {
            const std::vector<std::string> f = Fields(line);
            lines.emplace_back(f.at(2), f.size() > 5 ? f.back() : "");
        }
        return lines;
    };
    EXPECT_EQ(shown(), (Shown{{"run", ""}, {"run", ""}}));
    ASSERT_EQ(Run({"--undo"}).status, 0);
    EXPECT_EQ(Folder(dir), (Contents{{"x.txt", "a"}, {"b.txt", "bb"}}));
    EXPECT_EQ(shown(), (Shown{{"undo", ""}, {"run", "undone"}, {"run", ""}}));
    ASSERT_EQ(Run({"--undo"}).status, 0);  // the undo undone: b's run is in effect again
    EXPECT_EQ(Folder(dir), (Contents{{"x.txt", "a"}, {"y.txt", "bb"}}));
    EXPECT_EQ(shown(), (Shown{{"undo", ""}, {"undo", "undone"}, {"run", ""}, {"run", ""}}));
}

// A journal of five million planned renames cut short: a start reads its head to tell of
// it, and costs (next to a start with no journal) less than 50 ms and 20 MB more.
TEST_F(CliJournal, AStartIsCheapWithAHugeJournalCutShort) {
    const auto cheapest = [&](const std::vector<std::string>& args) {
        CliResult best;
        best.seconds = 1e9;
        for (int i = 0; i < 3; ++i) {
            CliResult r = Run(args);
            EXPECT_EQ(r.status, 0) << r.err;
            if (r.seconds < best.seconds) best = std::move(r);
        }
        return best;
    };
    const std::vector<std::string> start = {"/L:" + list, "--dry-run"};
    const CliResult plain = cheapest(start);

    const std::string journal = JournalFolderOf(tmp) + "/00000000000000000001-1.journal";
    // Written by a child process: a program started by this one begins with this one's
    // memory as its largest, which must stay small.
    const pid_t writer = fork();
    if (writer == 0) {
        std::ofstream out(journal);
        out << "brixtol-journal\t1\trun\t1000000000\nD\t/photos\t5000000\nW\t0\t0\t/photos\n";
        std::string block;
        char line[96];
        for (std::size_t i = 0; i < 5'000'000; ++i) {
            const int n = std::snprintf(line, sizeof line, "P\t%zu\t/photos/img%zu.jpg\t/photos/p%zu.jpg\t0\n", i, i, i);
            block.append(line, static_cast<std::size_t>(n));
            if (block.size() > (1 << 20)) out << block, block.clear();
        }
        out << block;
        out.close();
        _exit(out ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_EQ(status, 0);
    ASSERT_GT(std::filesystem::file_size(journal), 200'000'000u);
    const CliResult told = cheapest(start);
    EXPECT_NE(told.err.find("5000000 files in /photos) was cut short"), std::string::npos) << told.err;
    EXPECT_LT(told.seconds - plain.seconds, 0.050) << told.seconds << " s against " << plain.seconds << " s";
    EXPECT_LT(told.peakKib - plain.peakKib, 20 * 1024) << told.peakKib << " KiB against " << plain.peakKib << " KiB";
    std::filesystem::remove(journal);
}

// The history of fifty runs of a million files each reads each journal's head and tail
// only: the journals here are holes between them, which a whole reading would find damaged.
TEST_F(CliJournal, TheHistoryOfFiftyHugeRunsReadsTheirHeadsAndTails) {
    const std::string folder = JournalFolderOf(tmp);
    for (int i = 0; i < 50; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "/%020d-1.journal", i + 1);
        const std::string path = folder + name;
        {
            std::ofstream out(path);
            out << "brixtol-journal\t1\trun\t" << (i + 1) * 1'000'000'000LL << "\nD\t/photos/" << i
                << "\t1000000\nW\t0\t0\t/photos/" << i << "\nP\t0\t/photos/a\t/photos/b\t0\n";
        }
        std::filesystem::resize_file(path, 60'000'000);  // a hole where the plan would be
        std::ofstream(path, std::ios::app) << "\nE\t" << (i + 2) * 1'000'000'000LL << "\tdone\n";
    }
    const CliResult history = Run({"--history"});
    ASSERT_EQ(history.status, 0) << history.err;
    EXPECT_EQ(history.err, "");
    const std::vector<std::string> lines = Lines(history.out);
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(Fields(lines.front()),
              (std::vector<std::string>{"1", "1970-01-01 00:00:50", "run", "1000000 files", "/photos/49"}));
    EXPECT_LT(history.seconds, 1.0);
}

}  // namespace
}  // namespace brx::test
