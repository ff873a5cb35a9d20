// File operands, "--", the short options, the changes --name and --ext imply, and the
// warnings about options that do nothing.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "options/options_record.h"
#include "platform/file_probe.h"
#include "tests/cli/cli_runner.h"

namespace brx::test {
namespace {

using CliOperands = CliTest;

// The path column of --show-list's lines after the header.
std::vector<std::string> ListedPaths(const std::string& out) {
    std::vector<std::string> paths;
    const std::vector<std::string> lines = Lines(out);
    // Starts at 1 to pass over the header, so empty output gives an empty result. The at(1) throws
    // on a line with fewer than two fields, which fails the test instead of reading past the end.
    for (std::size_t i = 1; i < lines.size(); ++i) paths.push_back(Fields(lines[i]).at(1));
    return paths;
}

// The working folder of the test process, and so of the program it starts, for a while.
class InFolder {
public:
    // The old folder is saved before chdir, since the destructor needs it. When chdir fails the
    // constructor throws and no destructor runs, which is right because the folder has not
    // changed.
    explicit InFolder(const std::string& dir) {
        char buffer[4096];
        // If the current folder cannot be read, the destructor goes to "/" instead.
        saved_ = getcwd(buffer, sizeof buffer) ? buffer : "/";
        if (chdir(dir.c_str()) != 0) throw std::runtime_error("cannot enter " + dir);
    }
    // A destructor has no good way to report a failed return. The "!" is there because GCC still
    // warns about an ignored result when it is only cast to void.
    ~InFolder() { (void)!chdir(saved_.c_str()); }

private:
    std::string saved_;
};

TEST_F(CliOperands, FilesJoinTheListAtTheirPlaceAmongTheSwitches) {
    const std::string a = tmp.write("d/a.txt"), b = tmp.write("d/b.txt"), c = tmp.write("d/c.txt"),
                      d = tmp.write("d/d.txt");
    const std::string list = ListFile("b.bxl", {b});
    // The parameters act from left to right and /L: adds to the list instead of replacing it: c,
    // then b from the list file, then a.
    const CliResult r = Run({c, "/L:" + list, a, "--show-list", d});
    ASSERT_EQ(r.status, 0) << r.err;
    // --show-list shows the list as far as it came: d follows it.
    EXPECT_EQ(ListedPaths(r.out), (std::vector<std::string>{c, b, a}));

    // An options set loaded between them renames them all alike.
    const std::string set = OptionsSetFile(rfChangeName | rfEnumerate, "n");
    // The set stands after a, yet a is renamed by it too: names are made once all parameters are
    // applied. Numbers follow list order, so a becomes n1.txt and b becomes n2.txt.
    const CliResult preview = Run({a, "/O:" + set, b, "-n", "--format=tsv"});
    ASSERT_EQ(preview.status, 0) << preview.err;
    const std::vector<std::string> lines = Lines(preview.out);
    // One header line and one line for each of the two files; field 2 holds the new path.
    ASSERT_EQ(lines.size(), 3u) << preview.out;
    EXPECT_EQ(Fields(lines[1])[2], tmp.file("d/n1.txt"));
    EXPECT_EQ(Fields(lines[2])[2], tmp.file("d/n2.txt"));
}

TEST_F(CliOperands, AfterDoubleDashEveryParameterIsAFile) {
    const std::string dir = tmp.mkdir("odd");
    for (const char* name : {"--name=x", "-n", "--"}) tmp.write(std::string("odd/") + name);
    // The operands below are bare names, so the program must start in the folder that holds them.
    // The guard puts the old folder back even when an ASSERT leaves the test early.
    const InFolder inside(dir);
    // The preview comes after every parameter; nothing after "--" is an option.
    const CliResult r = Run({"-n", "--format=tsv", "--", "--name=x", "-n", "--"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> old;
    // The header is not skipped here, which is why the expected list begins with "old". The bare
    // names come back as full paths, and the second "--" counts as a file.
    for (const std::string& line : Lines(r.out)) old.push_back(Fields(line).at(1));
    EXPECT_EQ(old, (std::vector<std::string>{"old", dir + "/--name=x", dir + "/-n", dir + "/--"}));
}

TEST_F(CliOperands, AFolderOrAMissingFileStopsBeforeAnythingIsDone) {
    const std::string file = tmp.write("f.txt");
    const std::string folder = tmp.mkdir("pictures");
    const std::string fifo = tmp.file("fifo");
    // A FIFO exists but is neither a folder nor a regular file, so it reaches a different refusal
    // from the other cases.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string operand;
        std::vector<std::string> told;  // in the message
    };
    const std::vector<Case> cases = {
        {folder, {"is a folder", "/S:" + folder + "/*.*", "/SR:" + folder + "/*.*"}},
        {folder + "/", {"is a folder", "/S:" + folder + "/*.*"}},
        {tmp.file("missing.txt"), {"missing.txt", "No such file"}},
        {fifo, {"not a regular file"}},
    };
    // One path serves all cases, so a list saved by mistake in one case makes the later ones fail
    // as well.
    const std::string saved = tmp.file("saved.bxl");
    for (const Case& c : cases) {
        // --save-list and a good file come before the bad operand, so a missing saved list shows
        // that operands are checked before earlier switches act.
        const CliResult r = Run({"--save-list=" + saved, file, c.operand, "--show-list"});
        EXPECT_EQ(r.status, 2) << c.operand;
        EXPECT_EQ(r.out, "") << c.operand;
        EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
        for (const std::string& part : c.told) EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
        EXPECT_FALSE(FileExists(saved)) << c.operand;
    }
}

TEST_F(CliOperands, ShortOptionsAreTheirLongOnes) {
    const std::string file = tmp.write("f.txt");
    EXPECT_EQ(Run({"-h"}).out, Run({"--help"}).out);
    EXPECT_EQ(Run({"-V"}).out, Run({"--version"}).out);
    const CliResult shortRun = Run({"--name=x", file, "-n"});
    EXPECT_EQ(shortRun.status, 0) << shortRun.err;
    // The second run needs f.txt still in place, which holds because -n renames nothing.
    EXPECT_EQ(shortRun.out, Run({"--name=x", file, "--dry-run"}).out);
    EXPECT_NE(shortRun.out.find(tmp.file("x.txt")), std::string::npos) << shortRun.out;
    // Help wins over a missing file, as in every GNU tool.
    EXPECT_EQ(Run({tmp.file("missing"), "-nh"}).status, 0);
    // Short options may be bundled, but one unknown letter refuses the whole bundle, even after a
    // valid n.
    const CliResult bad = Run({"-nx", file});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("invalid option -- 'x'"), std::string::npos) << bad.err;
}

TEST_F(CliOperands, NameAndExtSwitchTheirChangeOnUnlessToldOtherwise) {
    const std::string file = tmp.write("f.txt");
    struct Case {
        std::vector<std::string> args;
        std::string newName;
    };
    // An explicit "no" wins on either side of --name, so this is not a matter of the last switch
    // counting. Each change is switched separately: with --change-ext=no, --name=x still gives
    // x.txt.
    const std::vector<Case> cases = {
        {{"--name=x"}, "x.txt"},
        {{"--ext=md"}, "f.md"},
        {{"--name=x", "--ext=md"}, "x.md"},
        {{"--change-name=no", "--name=x"}, "f.txt"},
        {{"--name=x", "--change-name=no"}, "f.txt"},
        {{"--change-ext=no", "--ext=md", "--name=x"}, "x.txt"},
        {{"--change-name", "--name=x"}, "x.txt"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // The dry run leaves f.txt in place, so all cases can share it.
        args.insert(args.end(), {file, "-n", "--format=tsv"});
        const CliResult r = Run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> lines = Lines(r.out);
        ASSERT_EQ(lines.size(), 2u) << r.out;
        EXPECT_EQ(Fields(lines[1])[2], tmp.file(c.newName)) << c.args[0];
    }
}

TEST_F(CliOperands, OptionsWithoutEffectAreWarnedAbout) {
    const std::string file = tmp.write("f.txt");
    struct Case {
        std::vector<std::string> args;
        std::string warning;  // empty: none
    };
    // Most options appear both without and with the setting they depend on, such as --digits alone
    // and then with --enumerate, so a warning that is always given fails as surely as one never
    // given.
    const std::vector<Case> cases = {
        {{"--change-name=no", "--name=x"}, "--name has no effect"},
        {{"--change-ext=no", "--ext=x"}, "--ext has no effect"},
        {{"--digits=3"}, "--digits has no effect"},
        {{"--start=5", "--enumerate=no"}, "--start has no effect"},
        {{"--digits=3", "--enumerate"}, ""},
        {{"--number-per-folder"}, "--number-per-folder has no effect"},
        {{"--unicode-case"}, "--unicode-case has no effect"},
        {{"--unicode-case", "--case=upper"}, ""},
        {{"--method=advanced", "--wildcards"}, "--wildcards has no effect"},
        {{"--wildcards"}, ""},
        {{"--transport=leave", "--path=/tmp"}, "--path has no effect"},
        {{"--transport=copy", "--path=/tmp"}, ""},
        {{"--step-written=0,0,1,0,0,0"}, "--step-written has no effect"},
        {{"--set-written=2020-01-01T00:00:00", "--step-written=0,0,1,0,0,0"}, ""},
        {{"--format=csv", "--yes"}, "--format has no effect"},
        {{"--format=csv", "--show-list"}, ""},
        {{"--name=x"}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back(file);
        const CliResult r = Run(args);
        // An option without effect is only warned about; the run still succeeds.
        EXPECT_EQ(r.status, 0) << c.args[0] << ": " << r.err;
        if (c.warning.empty()) {
            // Looks for the bare word, so a warning about some other option fails the case too.
            EXPECT_EQ(r.err.find("warning"), std::string::npos) << c.args[0] << ": " << r.err;
        } else {
            EXPECT_NE(r.err.find("brixtol-cli: warning: " + c.warning), std::string::npos) << r.err;
        }
    }
}

}  // namespace
}  // namespace brx::test
