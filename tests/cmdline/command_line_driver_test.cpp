// The switches applied to one list through a sink: files that are not regular files, the
// one write-back of the hidden search dialog, a list that goes away, a start folder closed
// to the user; the hidden dialog's batches.
#include "cmdline/command_line_driver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "options/options_file.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace brx {
namespace {

namespace fs = std::filesystem;
using Paths = std::vector<std::string>;

// Stands in for the list window: it keeps what the driver hands over, so a test can compare files,
// messages and counts afterwards. Files are appended, so their order across several switches stays
// visible.
class RecordingSink : public CommandLineSink {
public:
    OptionsSet set;
    Paths added;
    Paths unreadable;
    int applied = 0, illegal = 0;
    // The answer to ListKept. A test clears it to play a list that was closed in the middle of a
    // parameter.
    bool kept = true;
    test::ScriptedUserInterface ui;

    OptionsSet& ListOptionsSet() override { return set; }
    void AddFiles(const Paths& paths) override { added.insert(added.end(), paths.begin(), paths.end()); }
    void ParameterApplied() override { ++applied; }
    bool ListKept() const override { return kept; }
    UserInterface& Ui() override { return ui; }
    void CannotRead(const std::string& message) override { unreadable.push_back(message); }
    void IllegalParameter() override { ++illegal; }
};

// Gives each test a folder with one text file and a list file naming it. The members depend on
// their order: tmp must exist before a is written, and a before its path goes into list.
class CommandLineDriverTest : public ::testing::Test {
protected:
    test::TempDir tmp;
    std::string a = tmp.write("d/a.txt", "a");
    std::string list = tmp.write("files.bxl", a + "\r\n");

    // Saves an options set built on the default record and returns its path, ready to be put
    // behind "/O:".
    std::string OptionsSetFile(const std::string& name, const std::string& addFiles, Paths filters) const {
        OptionsSet set;
        set.Options = DefaultOptionsRecord();
        set.Name = name;
        set.AddFiles = addFiles;
        set.Filters = std::move(filters);
        const std::string file = tmp.file(name + ".bxs");
        SaveOptionsSet(set, file);
        return file;
    }
};

TEST_F(CommandLineDriverTest, WhatIsNoRegularFileIsSkippedLikeAMissingFile) {
    const std::string fifo = tmp.file("fifo");
    // Opening a FIFO for reading waits until somebody writes to it, and /dev/zero never ends. A
    // driver that simply opened what it was given would hang here, so the kind of file has to be
    // checked first.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = tmp.mkdir("folder");
    for (const std::string prefix : {"/O:", "/L:"}) {
        for (const std::string& what : {tmp.file("missing"), folder, fifo, std::string("/dev/zero")}) {
            RecordingSink sink;
            sink.set.Name = "kept";
            // The good list behind the skipped file shows that the command line goes on. Both
            // parameters count as applied, hence the 2 below.
            EXPECT_TRUE(ApplyParameters({prefix + what, "/L:" + list}, sink));
            // The text after << is evaluated only when the check fails, and then unreadable holds
            // at least one message, so front() is valid.
            EXPECT_TRUE(sink.unreadable.empty()) << prefix << what << ": " << sink.unreadable.front();
            EXPECT_TRUE(sink.ui.messages.empty() && sink.ui.questions.empty()) << prefix << what;
            EXPECT_EQ(sink.set.Name, "kept") << prefix << what;
            EXPECT_EQ(sink.added, Paths{a}) << prefix << what;
            EXPECT_EQ(sink.applied, 2) << prefix << what;
        }
    }
}

TEST_F(CommandLineDriverTest, AFileThatCannotBeReadIsToldAndTheRestApplied) {
    // This is a regular file whose five bytes are no options set. Unlike a missing file it is
    // reported, once, and the list after it is still added.
    const std::string damaged = tmp.write("damaged.bxs", "short");
    RecordingSink sink;
    EXPECT_TRUE(ApplyParameters({"/O:" + damaged, "/L:" + list}, sink));
    EXPECT_EQ(sink.unreadable.size(), 1u);
    EXPECT_EQ(sink.added, Paths{a});
}

TEST_F(CommandLineDriverTest, TheSearchDialogWritesBackOnceWhenReleased) {
    const std::string dir = tmp.file("d");
    const std::string loaded = OptionsSetFile("loaded", "/elsewhere", {"*.jpg"});
    RecordingSink sink;
    // The driver is used directly instead of through ApplyParameters, because the state between
    // two parameters and before Finish is what matters here.
    CommandLineDriver driver(sink);
    ASSERT_TRUE(driver.Apply("/SR:" + dir + "/*.txt"));
    EXPECT_EQ(sink.added, Paths{a});
    // The set is written when the dialog is released; until then it is only shown so.
    EXPECT_EQ(sink.set.AddFiles, "");
    // The sink's set is still untouched, while OptionsSetSoFar already lays the dialog's folder
    // and filter over it. "/SR:" splits its argument at the last slash into these two.
    EXPECT_EQ(driver.OptionsSetSoFar().AddFiles, dir);
    EXPECT_EQ(driver.OptionsSetSoFar().Filters, Paths{"*.txt"});

    // An options set loaded after the first search does not outlast the dialog's settings.
    ASSERT_TRUE(driver.Apply("/O:" + loaded));
    EXPECT_EQ(driver.OptionsSetSoFar().AddFiles, dir);
    // Finish merges the two sources: the name comes from the loaded file, while folder, filter and
    // the subfolder flag come from the search, replacing "/elsewhere" and "*.jpg".
    driver.Finish();
    EXPECT_EQ(sink.set.Name, "loaded");
    EXPECT_EQ(sink.set.AddFiles, dir);
    EXPECT_EQ(sink.set.Filters, Paths{"*.txt"});
    EXPECT_TRUE(sink.set.Has(rfSubdirs));
}

TEST_F(CommandLineDriverTest, AListThatWentAwayEndsTheCommandLine) {
    const std::string search = "/S:" + tmp.file("d") + "/*.txt";
    // The list disappears once through a list file and once through a search. If the second
    // parameter still ran, the same file would be added twice.
    for (const Paths& parameters : {Paths{"/L:" + list, "/L:" + list}, Paths{search, "/L:" + list}}) {
        // The list's window is closed while its first files go in.
        struct ClosingSink : RecordingSink {
            void AddFiles(const Paths& paths) override {
                // The files are recorded before the list is marked as gone, so the driver learns
                // of it only when it asks after the call.
                RecordingSink::AddFiles(paths);
                kept = false;
            }
        } closing;
        EXPECT_FALSE(ApplyParameters(parameters, closing)) << parameters[0];
        EXPECT_EQ(closing.added, Paths{a});
        // The parameter during which the list vanished does not count as applied either.
        EXPECT_EQ(closing.applied, 0);
        EXPECT_EQ(closing.set.AddFiles, "");  // nothing written back into a list that is gone
    }
}

TEST_F(CommandLineDriverTest, AStartFolderClosedToUsIsPassedOverNotIllegal) {
    // Other users need to read and enter the temporary folder, or the unprivileged run would fail
    // at this level instead of at the locked folder.
    fs::permissions(tmp.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    const std::string locked = tmp.mkdir("locked");
    tmp.write("locked/b.txt");
    fs::permissions(locked, fs::perms::none);
    // The checks are folded into one bool, which is all that comes back from the unprivileged run.
    // An empty result means that no such run was possible.
    const std::optional<bool> passed = test::RunUnprivileged([&] {
        if (access(locked.c_str(), R_OK) == 0) return false;  // listable: the test proves nothing
        RecordingSink sink;
        const bool kept = ApplyParameters(
            {"/S:" + locked + "/*.txt", "/SR:" + locked + "/*.txt", "/S:" + tmp.file("d") + "/*.txt"}, sink);
        // Both searches in the locked folder count as applied along with the good one, which makes
        // three, and none raises a question or an illegal parameter.
        return kept && sink.ui.questions.empty() && sink.illegal == 0 && sink.added == Paths{a} &&
               sink.applied == 3;
    });
    // The rights are given back before the test can skip or fail, because a folder without them
    // cannot be emptied by its ordinary owner.
    fs::permissions(locked, fs::perms::owner_all);
    if (!passed) GTEST_SKIP() << "root, and no unprivileged user to search as";
    EXPECT_TRUE(*passed);
}

TEST(SearchDialog, GathersTheListingsOfManyFoldersIntoLargeBatchesInOrder) {
    test::TempDir tmp;
    // Five folders hold 505 files and six hold 606, so the first batch boundary falls inside a
    // folder. In total there are 45 * 101 = 4545 files.
    constexpr int kFolders = 45, kEach = 101;  // the first batch is full within the sixth folder
    for (int d = 0; d < kFolders; ++d)
        for (int f = 0; f < kEach; ++f) tmp.write("d" + std::to_string(d) + "/f" + std::to_string(f));
    SearchDialog dialog;
    dialog.Directory = tmp.path();
    dialog.Subdirs = true;
    dialog.Filters = {"f*"};  // files only: each entry listed is one file found
    Paths single;
    // This search reports one path per call and serves as the reference for the order of the
    // batched search below.
    ASSERT_EQ(SearchFiles(dialog, [&](const std::string& p) { single.push_back(p); }, nullptr, nullptr),
              SearchOutcome::Completed);

    // Stopped after the k-th entry listed in the search for files: what was found is handed on.
    for (const std::size_t stopAt : {std::size_t{0}, std::size_t{150}}) {
        // Counts the message pumps during the search for files and raises stop at number at. The
        // counter is raised before it is compared, so at = 0 never matches and the search runs to
        // its end.
        struct StopAfter : test::ScriptedUserInterface {
            std::size_t at = 0;
            bool searching = false, stop = false;
            void ProcessPendingMessages() override {
                if (searching && ++pendingCalls == at) stop = true;
            }
        } ui;
        ui.at = stopAt;
        std::vector<Paths> batches;
        const SearchOutcome outcome = dialog.Search([&](const PathBatch& paths) { batches.push_back(paths.FullPaths()); }, &ui,
                                                     &ui.stop, [&](SearchPhase p) { ui.searching = p == SearchPhase::SearchingFiles; });
        Paths all;
        for (const Paths& batch : batches) all.insert(all.end(), batch.begin(), batch.end());
        if (stopAt == 0) {
            EXPECT_EQ(outcome, SearchOutcome::Completed);
            EXPECT_EQ(all, single);
            // One batch per folder would make 45, so fewer than ten means that listings really
            // were joined.
            ASSERT_LT(batches.size(), 10u);
            EXPECT_EQ(batches[0].size(), kSearchBatchLimit);
        } else {
            EXPECT_EQ(outcome, SearchOutcome::Stopped);
            // The 150 files are less than a full batch, yet they are handed on as a single one,
            // and they are the first 150 of the reference order.
            EXPECT_EQ(all, Paths(single.begin(), single.begin() + static_cast<std::ptrdiff_t>(stopAt)));
            EXPECT_EQ(batches.size(), 1u);
        }
    }
}

}  // namespace
}  // namespace brx
