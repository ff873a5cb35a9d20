// brixtol-cli --names-from and --edit-names: renaming from edited names, from a file and
// through the user's editor (a script here).
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/cli/cli_runner.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace brx::test {
namespace {

// Adds an editor script and a controlled environment to the two listed files. ChildEnvironment
// passes TMPDIR, VISUAL and EDITOR through, so the values set here reach the program.
class CliEditNames : public CliFilesTest {
protected:
    std::vector<std::string> DirNames() const { return Listing(dir); }
    static std::vector<std::string> Listing(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
        // A directory iterator gives no set order, so the names are sorted to compare with fixed
        // lists.
        std::sort(names.begin(), names.end());
        return names;
    }
    // An editor that runs the shell commands on its file ("$1").
    std::string Editor(const std::string& commands) const {
        const std::string path = tmp.write("editor.sh", "#!/bin/sh\n" + commands + "\n");
        // The script is started as a program, which takes the execute permission. Each call writes
        // the same editor.sh, so one test has one editor at a time.
        chmod(path.c_str(), 0755);
        return path;
    }

    // A folder of its own for temporary files lets a test see whether any were left behind. It is
    // declared before tmpdirEnv, which reads its path.
    std::string tempDir = tmp.mkdir("tmp");
    ScopedEnv tmpdirEnv{"TMPDIR", tempDir.c_str()};
    ScopedEnv visualEnv{"VISUAL", nullptr};
    ScopedEnv editorEnv{"EDITOR"};
};

TEST_F(CliEditNames, NamesFromAFileRenameAsTheWindowDoes) {
    // The stored set's choice: names only. A swap, with CR LF line ends.
    const std::string names = tmp.write("new.txt", "b\r\na\r\n");
    // The first line belongs to a.txt and the second to b.txt, in list order. The lines hold no
    // extension, so b becomes b.txt and a becomes a.txt.
    const CliResult r = Run({"/L:" + list, "--names-from=" + names, "--yes"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(DirNames(), (std::vector<std::string>{"a.txt", "b.txt"}));
    // The folder lists the same names before and after a swap; only the contents show that it took
    // place.
    EXPECT_EQ(ReadWholeFile(dir + "/b.txt"), "a");
    EXPECT_EQ(ReadWholeFile(dir + "/a.txt"), "bb");
    // The question is written out even when --yes answers it.
    EXPECT_NE(r.err.find("Do you really want to rename the files?"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Renamed: 2"), std::string::npos) << r.err;
}

TEST_F(CliEditNames, WithoutATerminalOrYesNothingIsRenamed) {
    const std::string names = tmp.write("new.txt", "x.txt\ny.txt\n");
    // Run gives no terminal and stdin is /dev/null, so nobody can confirm the renaming. That ends
    // in status 1, not the 2 of bad usage.
    const CliResult r = Run({"/L:" + list, "--names-from=" + names});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(DirNames(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

// The overwrite question has three answers on the terminal: y, n, or anything else for Cancel.
TEST_F(CliEditNames, TheOverwriteQuestionIsAnsweredOnTheTerminal) {
    // Both new names are already taken, so each of the two renamings raises its own question.
    tmp.write("d/x.txt", "in the way");
    tmp.write("d/y.txt", "in the way too");
    const std::string names = tmp.write("new.txt", "x\ny\n");
    const std::string typed = "y\nn\nc\n";  // rename: yes; overwrite x.txt: no; y.txt: cancel
    // RunCli is called directly because Run has no way to pass typed text.
    const CliResult r = RunCli(registryDir, {"/L:" + list, "--names-from=" + names}, &typed);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("Do you wish to overwrite " + dir + "/x.txt"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("[y/n/C]"), std::string::npos) << r.err;
    // No leaves a.txt and goes on to b.txt; Cancel stops there.
    EXPECT_NE(r.err.find("Do you wish to overwrite " + dir + "/y.txt"), std::string::npos) << r.err;
    // The old contents prove that neither file was replaced, which the list of names alone would
    // not show.
    EXPECT_EQ(ReadWholeFile(dir + "/x.txt"), "in the way");
    EXPECT_EQ(ReadWholeFile(dir + "/y.txt"), "in the way too");
    EXPECT_NE(r.err.find("The renaming was cancelled"), std::string::npos) << r.err;
    EXPECT_EQ(DirNames(), (std::vector<std::string>{"a.txt", "b.txt", "x.txt", "y.txt"}));
}

TEST_F(CliEditNames, PartsOfTheLinesAndTheDryRun) {
    // With this folder in place sub/b could be a real move, so the refusal comes from the slash
    // and not from a missing folder.
    tmp.mkdir("d/sub");
    const std::string names = tmp.write("new.txt", "first\nsub/b\n");
    const CliResult dry = Run({"/L:" + list, "--names-from=" + names, "--edit-names=name", "--dry-run",
                               "--format=tsv"});
    ASSERT_EQ(dry.status, 0) << dry.err;
    const std::vector<std::string> lines = Lines(dry.out);
    // A refused line keeps its row, with an empty new path and the reason in the last field. An
    // accepted one has the new path and an empty last field.
    ASSERT_EQ(lines.size(), 2u) << dry.out;
    EXPECT_EQ(Fields(lines[0]), (std::vector<std::string>{"0", a, dir + "/first.txt", ""}));
    const std::vector<std::string> refused = Fields(lines[1]);
    ASSERT_EQ(refused.size(), 4u);
    EXPECT_EQ(refused[2], "");
    EXPECT_NE(refused[3].find("\"/\""), std::string::npos) << refused[3];
    // The dry run leaves the disk as it was.
    EXPECT_EQ(DirNames(), (std::vector<std::string>{"a.txt", "b.txt", "sub"}));

    // The refused line is reported and makes the exit status 1; the other one is renamed.
    const CliResult run = Run({"/L:" + list, "--names-from=" + names, "--edit-names=0", "--yes"});
    // Given as 0, the parts work as name did in the dry run: first gets its .txt back.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(DirNames(), (std::vector<std::string>{"b.txt", "first.txt", "sub"}));
    EXPECT_NE(run.err.find(b + ": "), std::string::npos) << run.err;
}

TEST_F(CliEditNames, TheEditorEditsTheLinesOnATemporaryFile) {
    // Each line holds a full path with its extension here, so the script can match a.txt inside
    // it. The line of b.txt has no match, stays the same and leaves that file alone.
    editorEnv.Set(Editor("sed -i 's/a\\.txt/c.txt/' \"$1\""));
    const CliResult r = Run({"/L:" + list, "--edit-names=path+name+ext", "--yes"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(DirNames(), (std::vector<std::string>{"b.txt", "c.txt"}));
    EXPECT_EQ(Listing(tempDir), std::vector<std::string>{});  // the temporary file is gone
}

TEST_F(CliEditNames, AFailingEditorRenamesNothing) {
    // The script changes the file before it fails, so the exit status alone has to stop the
    // renaming.
    editorEnv.Set(Editor("echo x > \"$1\"; exit 3"));
    const CliResult r = Run({"/L:" + list, "--edit-names", "--yes"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("the editor ended with status 3; nothing was renamed"), std::string::npos) << r.err;
    EXPECT_EQ(DirNames(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(CliEditNames, BadUsage) {
    const std::string names = tmp.write("new.txt", "x.txt\n");
    // The three cases are the extension as the only edited part, a names file together with /R,
    // and a names file that does not exist. Each must end with status 2, and the check after the
    // loop shows that none renamed a file.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"/L:" + list, "--edit-names=ext"},
          std::vector<std::string>{"/L:" + list, "--names-from=" + names, "/R"},
          std::vector<std::string>{"/L:" + list, "--names-from=" + tmp.file("missing.txt")}}) {
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 2) << args.back() << ": " << r.err;
    }
    EXPECT_EQ(DirNames(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

}  // namespace
}  // namespace brx::test
