// brixtol-cli and the renaming journal: history, undo, and runs killed part-way.
#include <algorithm>
#include <filesystem>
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
