// What happens after the parameters: the dry run and the automatic renaming (/R).
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "options/options_record.h"
#include "platform/file_probe.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/image_mount.h"
#include "tests/support/temp_dir.h"

namespace brx::test {
namespace {

// Runs the program with complete parameters and compares the folder before and after, along with
// the exit status and the messages. The tests share two files, a.txt and b.txt, and an option set
// that names them pic1 and pic2, so an unwanted rename shows at once in DirNames. Status 0 stands
// for a finished run, 1 for one that was declined or could not do its work, and 2 for parameters
// that do not suffice. Where one test makes several runs in the same folder, a run that renames
// must come after those that expect the old names.
class CliRun : public CliFilesTest {
protected:
    // Names the files "pic" + number.
    std::string picSet = OptionsSetFile(rfChangeName | rfEnumerate, "pic");

    std::vector<std::string> DirNames() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

const std::string kConfirmation =
    "Brixtol is about to run an automatic renaming process.\r\nIs it OK to rename the specified files?";

TEST_F(CliRun, DryRunPrintsThePreviewAsTsvAndChangesNothing) {
    // pic2.txt is the name the second file would get, so the preview must mark a conflict and move
    // on to pic2#1.txt.
    tmp.write("d/pic2.txt", "in the way");
    const std::vector<std::string> before = DirNames();
    // --dry-run acts after every parameter, wherever it stands; /R is then not carried out.
    const CliResult r = Run({"--dry-run", "/O:" + picSet, "/L:" + list, "--set-written=2001-02-03T04:05:06",
                             "--attr=+R", "--format=tsv", "/R", "--yes"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[0], "index\told\tnew\tconflict\tbusy\tattrib\tcreated\taccessed\twritten");
    // The times not set stay those of the files; the written time is the one given.
    const std::vector<std::vector<std::string>> expected = {
        {"0", a, dir + "/pic1.txt", "0", "0", "RA__"}, {"1", b, dir + "/pic2#1.txt", "1", "0", "RA__"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::vector<std::string> fields = Fields(lines[i + 1]);
        // The count is asserted first because the code below reads fields up to index 8.
        ASSERT_EQ(fields.size(), 9u) << lines[i + 1];
        // Only the first six columns are compared as a whole. Created and accessed depend on when
        // the files were made.
        EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.begin() + 6), expected[i]);
        EXPECT_EQ(fields[8], "2001-02-03T04:05:06Z");
    }
    EXPECT_EQ(DirNames(), before);

    // The same preview as a table, this time without --attr, so no line about attributes may
    // appear.
    const CliResult table = Run({"/O:" + picSet, "/L:" + list, "--set-written=2001-02-03T04:05:06",
                                 "--dry-run"});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("1: " + b + "\n    -> " + dir + "/pic2#1.txt  [CONFLICT]\n    written: "),
              std::string::npos) << table.out;
    EXPECT_NE(table.out.find(" -> 2001-02-03T04:05:06Z\n"), std::string::npos) << table.out;
    EXPECT_EQ(table.out.find("attributes:"), std::string::npos) << table.out;  // unchanged
    EXPECT_EQ(DirNames(), before);
}

TEST_F(CliRun, AutomaticRunWithYesRenames) {
    // The switches also work in lower case, and the letters after /r do not keep it from starting
    // the run.
    const CliResult r = Run({"/o:" + picSet, "/l:" + list, "/rXYZ", "--yes"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(kConfirmation), std::string::npos);
    EXPECT_NE(r.err.find("Renamed: 2,"), std::string::npos) << r.err;
    EXPECT_EQ(DirNames(), (std::vector<std::string>{"pic1.txt", "pic2.txt"}));
    // The content shows that pic2.txt really is the former b.txt, which the names alone would not
    // prove.
    EXPECT_EQ(ReadWholeFile(dir + "/pic2.txt"), "bb");
}

// With too few files allowed open, the run does not start file by file into failures: one
// clear error, and nothing is changed. A low soft limit under a higher hard one is raised.
TEST_F(CliRun, TooFewOpenFilesAreOneClearError) {
    // A plain -n sets the soft and the hard limit, so the program cannot raise it, while -S leaves
    // the hard one higher. The case that runs stands last because it renames the files the others
    // expect to find.
    const struct {
        const char* ulimit;
        bool runs;
    } cases[] = {{"-n 4", false}, {"-n 40", false}, {"-S -n 8", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ulimit);
        const std::vector<std::string> before = DirNames();
        const CliResult r = RunCliLimited(registryDir, {"/O:" + picSet, "/L:" + list, "/R", "--yes"}, c.ulimit);
        if (c.runs) {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_NE(r.err.find("Renamed: 2,"), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
            EXPECT_NE(r.err.find("too few files may be open at once"), std::string::npos) << r.err;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(DirNames(), before);
        }
    }
}

// On a disk formatted for Windows (exFAT through FUSE: no RENAME_NOREPLACE, no hard links)
// a run renames, swaps two names through a temporary one, and sends a file in the way to
// that disk's trash, as on any other disk.
TEST_F(CliRun, RenamesOnADiskFormattedForWindows) {
    // Mounting an image may not be possible on the machine at hand; the test is then skipped with
    // the reason and does not fail.
    const ImageMount disk(ImageMount::Kind::ExFat);
    if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
    const std::string x = disk.Write("a.txt", "a"), y = disk.Write("b.txt", "bb");
    disk.Write("pic2.txt", "in the way");
    // rfRecycleOnConflict makes the run clear the way: the old pic2.txt goes to the trash and
    // b.txt gets its name, with no #1 added.
    const std::string recycle = OptionsSetFile(rfChangeName | rfEnumerate | rfRecycleOnConflict, "pic");
    const CliResult r = Run({"/O:" + recycle, "/L:" + ListFile("disk.bxl", {x, y}), "/R", "--yes"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Renamed: 2,"), std::string::npos) << r.err;
    EXPECT_EQ(ReadWholeFile(disk.File("pic1.txt")), "a");
    EXPECT_EQ(ReadWholeFile(disk.File("pic2.txt")), "bb");
    EXPECT_EQ(ReadWholeFile(disk.File(".Trash-" + std::to_string(getuid()) + "/files/pic2.txt")), "in the way");

    // Line by line the new names belong to the files of the list: pic1.txt is to become pic2.txt
    // and the reverse. Neither target is free at the start, so one file has to step aside first.
    const std::string names = tmp.write("names.txt", "pic2.txt\npic1.txt\n");
    const CliResult swap = Run({"/L:" + ListFile("swap.bxl", {disk.File("pic1.txt"), disk.File("pic2.txt")}),
                                "--names-from=" + names, "--edit-names=1", "--yes"});
    EXPECT_EQ(swap.status, 0) << swap.err;
    // After the swap the names are the same as before, so only the contents, bb and a, can prove
    // it.
    EXPECT_EQ(ReadWholeFile(disk.File("pic1.txt")), "bb");
    EXPECT_EQ(ReadWholeFile(disk.File("pic2.txt")), "a");
    std::vector<std::string> onDisk;
    for (const auto& e : std::filesystem::directory_iterator(disk.Path())) onDisk.push_back(e.path().filename());
    std::sort(onDisk.begin(), onDisk.end());
    // The complete listing also shows that no temporary name was left behind.
    EXPECT_EQ(onDisk, (std::vector<std::string>{".Trash-" + std::to_string(getuid()), "pic1.txt", "pic2.txt"}));
}

TEST_F(CliRun, AutomaticRunWithoutTerminalOrYesChangesNothing) {
    const CliResult r = Run({"/O:" + picSet, "/L:" + list, "/R"});
    // The question is still printed, but with no terminal to answer it the run counts as declined.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(kConfirmation), std::string::npos) << r.err;
    EXPECT_EQ(DirNames(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(CliRun, AutomaticRunAsksOnTheTerminal) {
    // An empty answer takes the default, which the capital N in [y/N] announces as no.
    const struct {
        std::string typed;
        int status;
        std::vector<std::string> names;
    } cases[] = {
        {"n\n", 1, {"a.txt", "b.txt"}},
        {"\n", 1, {"a.txt", "b.txt"}},
        {"yes\n", 0, {"pic1.txt", "pic2.txt"}},  // last: it renames
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli(registryDir, {"/O:" + picSet, "/L:" + list, "/R"}, &c.typed);
        EXPECT_EQ(r.status, c.status) << c.typed << r.err;
        EXPECT_NE(r.err.find(kConfirmation + "\n[y/N] "), std::string::npos) << r.err;
        EXPECT_EQ(DirNames(), c.names);
    }
}

TEST_F(CliRun, AutomaticRunNeedsOptionsAndFiles) {
    const std::string message =
        "You have specified the '/R' parameter on the command line.\r\nFor Brixtol to run "
        "automatically, you also have to specify both\r\na options set (/O:) and either a file list "
        "(/L:) or a file search\r\ncommand (/S:) on the command line.\r\n\r\nBrixtol will be started "
        "with the specified options.\n";
    // The first case has files but only single options in place of an option set, the second has
    // the set but no files. --yes makes sure that no question is what holds the run back.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"/R", "/L:" + list, "--change-name", "--name=x", "--yes"},
             {"/O:" + picSet, "/r", "--yes", "--show-options"}}) {
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, message);
        EXPECT_EQ(DirNames(), (std::vector<std::string>{"a.txt", "b.txt"}));
    }
}

TEST_F(CliRun, FilesNotDoneGiveExitStatus1AndAreListed) {
    // The target folder does not exist, so both moves fail. Each file must be listed under its old
    // path, with the reason after the colon.
    const CliResult r = Run({"/O:" + picSet, "/L:" + list, "--transport=move",
                             "--path=" + tmp.file("missing"), "/R", "--yes"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Not done (2):\n  " + a + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\n  " + b + ": "), std::string::npos) << r.err;
    EXPECT_EQ(DirNames(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(CliRun, CompositionErrorStopsBeforeAnythingIsRenamed) {
    // The pattern check of --name would refuse this name; a loaded set is taken as it stands.
    const std::string badPick = OptionsSetFile(rfChangeName | rfAdvanced, "<1:x>");
    const CliResult r = Run({"/O:" + badPick, "/L:" + list, "/R", "--yes"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("'x' is not a valid integer value\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Renamed:"), std::string::npos);
    EXPECT_EQ(DirNames(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

// A file name cannot forge summary lines or send terminal sequences: the summary, the
// preview table and the messages show it escaped.
TEST_F(CliRun, FileNamesAreShownEscaped) {
    // Printed as it is, this name would begin a line of its own with Renamed: 99 and then send a
    // terminal sequence. Both characters are legal in a file name on Linux.
    tmp.write("h/x\nRenamed: 99\x1B[2J.txt", "x");
    const std::string search = "/S:" + tmp.file("h") + "/*.*";
    const std::string shown = tmp.file("h/x\\nRenamed: 99\\x1B[2J.txt");
    const CliResult table = Run({"/O:" + picSet, search, "--dry-run"});
    EXPECT_NE(table.out.find(shown), std::string::npos) << table.out;
    // The move into a missing folder is meant to fail, as this brings the name into the list of
    // files not done.
    const CliResult r = Run({"/O:" + picSet, search, "--transport=move",
                             "--path=" + tmp.file("missing"), "/R", "--yes"});
    EXPECT_EQ(r.status, 1);
    for (const std::string& text : {table.out, r.err}) {
        EXPECT_EQ(text.find('\x1B'), std::string::npos) << text;
        EXPECT_EQ(text.find("\nRenamed: 99"), std::string::npos) << text;
    }
    EXPECT_NE(r.err.find("  " + shown + ": "), std::string::npos) << r.err;
}

}  // namespace
}  // namespace brx::test
