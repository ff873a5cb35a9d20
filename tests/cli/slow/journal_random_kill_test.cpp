// Runs of 10,000 files killed at random points, then finished or put back: by content,
// every file where the run never cut short puts it, or where it was before, and nothing
// else in the folder. Each failure names the seed that makes its kill points again.
#include <algorithm>
#include <filesystem>
#include <map>
#include <random>

#include <gtest/gtest.h>

#include "options/options_record.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/scoped_env.h"

namespace brx::test {
namespace {

using Contents = std::map<std::string, std::string>;  // name -> content

constexpr std::size_t kFiles = 10'000;

Contents Folder(const std::string& dir) {
    Contents files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files[e.path().filename()] = ReadWholeFile(e.path().string());
    return files;
}

class CliJournalRandomKills : public CliTest {
protected:
    CliJournalRandomKills() {
        seed_ = std::random_device{}();
        random_.seed(seed_);
        for (std::size_t i = 0; i < kFiles; ++i) names_.push_back("f" + std::to_string(i));
        std::vector<std::string> paths;
        for (const std::string& name : names_) paths.push_back(big_ + "/" + name);
        list_ = ListFile("big.bxl", paths);
    }
    void Reset() {
        std::filesystem::remove_all(big_);
        std::filesystem::create_directory(big_);
        for (const std::string& name : names_) tmp.write("big/" + name, name);
    }
    std::uint64_t Random(std::uint64_t from, std::uint64_t to) {
        return std::uniform_int_distribution<std::uint64_t>(from, to)(random_);
    }
    // Runs args killed after k disk steps; the folder's contents then.
    Contents Killed(const std::vector<std::string>& args, std::uint64_t k) {
        ScopedEnv killer("BRIXTOL_JOURNAL_TEST_KILL_AFTER", std::to_string(k).c_str());
        EXPECT_EQ(Run(args).status, -1) << "not killed after " << k << " steps";
        return Folder(big_);
    }
    // The arguments of a run giving every file the name of another, and the folder before and after it.
    std::vector<std::string> PermutedNames(Contents& original, Contents& renamed) {
        std::vector<std::string> lines = names_;
        std::shuffle(lines.begin(), lines.end(), random_);
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        for (std::size_t i = 0; i < kFiles; ++i) original[names_[i]] = names_[i], renamed[lines[i]] = names_[i];
        return {"/L:" + list_, "--edit-names=0", "--names-from=" + tmp.write("names.txt", text), "--yes"};
    }
    void Recover(bool finish) {
        const CliResult recovered = Run({finish ? "--recover=finish" : "--recover=undo"});
        EXPECT_EQ(recovered.status, 0) << recovered.err.substr(0, 2000);
    }

    unsigned seed_ = 0;
    std::mt19937_64 random_;
    std::string big_ = tmp.mkdir("big");
    std::vector<std::string> names_;
    std::string list_;
};

// Every name given to another file of the list: cycles of every length, each needing files set aside.
TEST_F(CliJournalRandomKills, EditedNamesPermutedAreFinishedOrPutBack) {
    SCOPED_TRACE("seed " + std::to_string(seed_));
    Contents original, renamed;
    const std::vector<std::string> run = PermutedNames(original, renamed);
    for (int round = 0; round < 4; ++round) {
        const bool finish = round % 2 == 0;
        const std::uint64_t k = Random(1, kFiles);
        SCOPED_TRACE("killed after " + std::to_string(k) + " steps, then " + (finish ? "finished" : "put back"));
        Reset();
        Killed(run, k);
        Recover(finish);
        EXPECT_EQ(Folder(big_), finish ? renamed : original);
    }
}

// An undo of such a run killed part-way: finishing it gives the names before the run,
// putting it back the names the run gave.
TEST_F(CliJournalRandomKills, AnUndoKilledIsFinishedOrPutBack) {
    SCOPED_TRACE("seed " + std::to_string(seed_));
    Contents original, renamed;
    const std::vector<std::string> run = PermutedNames(original, renamed);
    for (int round = 0; round < 2; ++round) {
        const bool finish = round == 0;
        const std::uint64_t k = Random(1, kFiles);
        SCOPED_TRACE("undo killed after " + std::to_string(k) + " steps, then " + (finish ? "finished" : "put back"));
        Reset();
        ASSERT_EQ(Run(run).status, 0);
        ASSERT_EQ(Folder(big_), renamed);
        Killed({"--undo"}, k);
        Recover(finish);
        EXPECT_EQ(Folder(big_), finish ? original : renamed);
    }
}

}  // namespace
}  // namespace brx::test
