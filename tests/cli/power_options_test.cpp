// brixtol-cli --replace, --natural-order, --number-per-folder and --unicode-case.
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "settings/stored_settings.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace brx::test {
namespace {

// Runs brixtol-cli on files in a temporary folder and checks either the preview it prints or what
// the folder holds afterwards. NewPaths takes the new path out of each tab-separated line of a dry
// run, while Listing reads the real names in byte order, so a test can tell what was announced
// from what was done. The replace tests share three files whose order in the list is also the
// order of the expected paths. The search tests begin with an empty folder and write the names
// they need.
std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The new paths of a --dry-run --format=tsv preview, or of a dry run of edited names (the
// changed lines alone).
std::vector<std::string> NewPaths(const CliResult& r, bool preview) {
    std::vector<std::string> paths;
    const std::vector<std::string> lines = Lines(r.out);
    for (std::size_t i = preview ? 1 : 0; i < lines.size(); ++i) paths.push_back(Fields(lines[i])[2]);
    return paths;
}

class CliReplace : public CliTest {
protected:
    // Members are initialised in the order of their declaration, so the folder d exists before
    // list writes its files there.
    std::string dir = tmp.mkdir("d");
    std::string list = ListFile("files.bxl", {tmp.write("d/IMG_0007.jpg", "7"), tmp.write("d/holiday_12.png", "12"),
                                               tmp.write("d/notes.txt", "n")});
};

TEST_F(CliReplace, DryRunShowsTheReplacedNamesAndChangesNothing) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> expected;  // new paths of the changed lines, "" where refused
    };
    const std::string d = dir + "/";
    // In the first case IMG_0007 gives $1 = IMG and $2 = 0007, hence 0007-IMG.jpg; notes has no
    // underscore and therefore no line at all. The pattern sees the base name without its
    // extension unless --edit-names says otherwise, which is why the literal dot is found only
    // with --edit-names=1.
    const Case cases[] = {
        {{"--replace=(\\w+?)_(\\d+)", "--with=$2-$1"}, {d + "0007-IMG.jpg", d + "12-holiday.png"}},
        {{"--replace=(?<n>\\d+)", "--with=#${n}#", "--edit-names=name+ext"}, {d + "IMG_#0007#.jpg", d + "holiday_#12#.png"}},
        {{"--replace=o", "--with=0", "--replace-flags=g"}, {d + "h0liday_12.png", d + "n0tes.txt"}},
        {{"--replace=img", "--with=pic"}, {}},  // no match leaves every line
        {{"--replace=img", "--with=pic", "--replace-flags=i"}, {d + "pic_0007.jpg"}},
        {{"--replace=.", "--with=-", "--replace-flags=lg"}, {}},  // a plain dot: none in the base names
        {{"--replace=.", "--with=-", "--replace-flags=lg", "--edit-names=1"},
         {d + "IMG_0007-jpg", d + "holiday_12-png", d + "notes-txt"}},
        // a name that would become empty is refused, as from edited names
        {{"--replace=^notes$", "--with="}, {""}},
        {{"--replace=_", "--with=/"}, {"", ""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"/L:" + list, "--dry-run", "--format=tsv"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult r = Run(args);
        // A refused name does not fail a dry run: the last two cases print an empty new path and
        // still end with status 0.
        EXPECT_EQ(r.status, 0) << c.args[0] << ": " << r.err;
        EXPECT_EQ(NewPaths(r, false), c.expected) << c.args[0];
    }
    EXPECT_EQ(Listing(dir), (std::vector<std::string>{"IMG_0007.jpg", "holiday_12.png", "notes.txt"}));
}

TEST_F(CliReplace, RenamesAsEditedNamesDo) {
    const CliResult r = Run({"/L:" + list, "--replace=(\\d+)", "--with=n\\1", "--yes"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Listing(dir), (std::vector<std::string>{"IMG_n0007.jpg", "holiday_n12.png", "notes.txt"}));
    EXPECT_NE(r.err.find("Renamed: 2"), std::string::npos) << r.err;
}

TEST_F(CliReplace, BadRequestsStopBeforeAnythingIsDone) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The offset in the first message counts from 0: (abc has four characters, so offset 4 is its
    // end, where the parenthesis is still missing.
    const Case cases[] = {
        {{"--replace=(abc", "--with=x"}, "missing closing parenthesis (at offset 4 of the pattern)"},
        {{"--replace=(a)", "--with=$2"}, "group 2, which the pattern lacks"},
        {{"--replace=a"}, "--replace needs --with"},
        {{"--with=a"}, "--with needs --replace"},
        {{"--replace=a", "--with=b", "--replace-flags=x"}, "expected letters of i, g, l"},
        {{"--replace=a", "--with=b", "/R"}, "/R cannot be combined"},
    };
    for (const Case& c : cases) {
        // With --yes no question is left open, so the bad request itself must be what stops the
        // run.
        std::vector<std::string> args = {"/L:" + list, "--yes"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 2) << c.args[0];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_EQ(Listing(dir), (std::vector<std::string>{"IMG_0007.jpg", "holiday_12.png", "notes.txt"}));
}

TEST_F(CliReplace, APatternThatRunsAwayLeavesTheNameAndSaysSo) {
    // Forty x with no digit after them can be split between the two x+ in a huge number of ways,
    // so the matcher reaches its limit before it can report no match. The other alternative, t,
    // matches in notes, so this file is still renamed to noTes.txt while the run as a whole ends
    // with status 1.
    const std::string slow = tmp.write("d/" + std::string(40, 'x') + ".txt", "");
    const std::string slowList = ListFile("slow.bxl", {slow, dir + "/notes.txt"});
    const CliResult r = Run({"/L:" + slowList, "--replace=(x+x+)+\\d|t", "--with=T", "--yes"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("limit"), std::string::npos) << r.err;
    EXPECT_EQ(Listing(dir), (std::vector<std::string>{"IMG_0007.jpg", "holiday_12.png", "noTes.txt",
                                                      std::string(40, 'x') + ".txt"}));
}

TEST_F(CliTest, TheNewOptionsSetTheirFlagsAndAreOffByDefault) {
    struct Case {
        std::vector<std::string> args;
        std::string flags;
    };
    // Parameters act from left to right: a later =no takes back only its own flag, so
    // --unicode-case survives in the fifth case.
    const Case cases[] = {
        {{}, ""},
        {{"--number-per-folder"}, "rfNumberPerFolder"},
        {{"--unicode-case=yes"}, "rfUnicodeCase"},
        {{"--enumerate", "--number-per-folder", "--unicode-case"}, "rfEnumerate rfNumberPerFolder rfUnicodeCase"},
        {{"--number-per-folder", "--unicode-case", "--number-per-folder=no"}, "rfUnicodeCase"},
        {{"--unicode-case", "--reset=names"}, ""},  // a reset of the names clears them too
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--show-options");
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(OptionValue(r.out, "Flags"), c.flags) << (c.args.empty() ? "" : c.args[0]);
    }
}

class CliSearchOrder : public CliTest {
protected:
    std::string root = tmp.mkdir("t");
};

TEST_F(CliSearchOrder, NaturalOrderListsNumbersByValue) {
    for (const char* name : {"IMG_10.jpg", "IMG_2.jpg", "IMG_1.jpg", "img_3.jpg", "IMG_02.jpg"}) tmp.write("t/" + std::string(name), "");
    // Returns the base names in the order --show-list prints them. Row 0 is the header and column
    // 1 holds the path.
    const auto order = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"/S:" + root + "/*.jpg", "--show-list"};
        args.insert(args.end(), extra.begin(), extra.end());
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<std::string> names;
        const std::vector<std::string> lines = Lines(r.out);
        for (std::size_t i = 1; i < lines.size(); ++i) names.push_back(std::filesystem::path(Fields(lines[i])[1]).filename());
        return names;
    };
    // In byte order a dot comes before 0, so IMG_1.jpg precedes IMG_10.jpg, and the lower-case
    // img_3 comes last. Natural order compares 1, 2, 2, 3, 10 without regard to case; 2 and 02
    // have the same value, and the one without the leading zero goes first.
    const std::vector<std::string> bytes = {"IMG_02.jpg", "IMG_1.jpg", "IMG_10.jpg", "IMG_2.jpg", "img_3.jpg"};
    const std::vector<std::string> natural = {"IMG_1.jpg", "IMG_2.jpg", "IMG_02.jpg", "img_3.jpg", "IMG_10.jpg"};
    EXPECT_EQ(order({}), bytes);
    EXPECT_EQ(order({"--natural-order"}), natural);
    EXPECT_EQ(order({"--natural-order=no"}), bytes);

    // The stored preference counts where the option is not given.
    const ScopedEnv store("BRIXTOL_REGISTRY_DIR", registryDir.c_str());
    // The store is written to the registry directory of the fixture, and it has to be saved before
    // the next two runs, which differ only in whether the option is given. An explicit =no must
    // win over the stored flag.
    StoredSettings stored;
    stored.PrefFlags = pfNaturalOrder;
    Registry reg;
    StoreSettings(reg, stored, nullptr);
    ASSERT_TRUE(reg.Save());
    EXPECT_EQ(order({}), natural);
    EXPECT_EQ(order({"--natural-order=no"}), bytes);
}

// Numbering per folder over a search of three folders.
TEST_F(CliSearchOrder, NumberPerFolderOverASearchOfThreeFolders) {
    for (const char* name : {"t/a.txt", "t/b.txt", "t/one/c.txt", "t/one/d.txt", "t/one/e.txt", "t/two/f.txt"})
        tmp.write(name, "");
    const auto names = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"/SR:" + root + "/*.txt", "--change-name", "--name=n", "--enumerate",
                                         "--digits=2", "--start=5", "--step=5", "--dry-run", "--format=tsv"};
        args.insert(args.end(), extra.begin(), extra.end());
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return NewPaths(r, true);
    };
    const std::string t = root + "/";
    // Start 5 and step 5 give 05, 10 in the top folder, and the count begins again at 05 in one
    // and in two.
    EXPECT_EQ(names({"--number-per-folder"}), (std::vector<std::string>{t + "n05.txt", t + "n10.txt", t + "one/n05.txt",
                                                                        t + "one/n10.txt", t + "one/n15.txt",
                                                                        t + "two/n05.txt"}));
    // Without the option one count runs through all three folders, from 05 for the first file to
    // 30 for the sixth.
    EXPECT_EQ(names({"--number-per-folder=no"}), (std::vector<std::string>{t + "n05.txt", t + "n10.txt", t + "one/n15.txt",
                                                                           t + "one/n20.txt", t + "one/n25.txt",
                                                                           t + "two/n30.txt"}));
}

TEST_F(CliSearchOrder, UnicodeCaseChangesEveryLetter) {
    tmp.write("t/straße café.txt", "");
    const auto name = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"/S:" + root + "/*.txt", "--case=upper", "--dry-run", "--format=tsv"};
        args.insert(args.end(), extra.begin(), extra.end());
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return NewPaths(r, true);
    };
    // Plain upper case changes the ASCII letters and leaves ß and é as they are. With
    // --unicode-case é becomes É and ß becomes the two letters SS, so the name can grow longer.
    // The extension is changed in both.
    EXPECT_EQ(name({}), std::vector<std::string>{root + "/STRAßE CAFé.TXT"});
    EXPECT_EQ(name({"--unicode-case"}), std::vector<std::string>{root + "/STRASSE CAFÉ.TXT"});
}

}  // namespace
}  // namespace brx::test
