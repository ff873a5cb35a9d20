// --mapping and --names-from=FILE.csv: renaming from a CSV of old and new paths.
#include <gtest/gtest.h>

#include "platform/file_probe.h"
#include "tests/cli/cli_runner.h"

namespace brx::test {
namespace {

using CliMapping = CliTest;

std::string Contents(const std::string& path) { return ReadWholeFile(path); }

TEST_F(CliMapping, WithoutAListTheOldPathsAreTheFilesAndSwapsAreSafe) {
    const std::string a = tmp.write("m/a.txt", "A"), b = tmp.write("m/b.txt", "B");
    const std::string odd = tmp.write("m/x,\"1\".txt", "X");
    // A header, quotes, a relative new name (in its old file's folder), CRLF and a BOM.
    const std::string csv = tmp.write("map.csv", "\xEF\xBB\xBFold,new\r\n" + a + "," + b + "\r\n" + b + "," + a +
                                                     "\r\n\"" + tmp.file("m/x,\"\"1\"\".txt") + "\",\"new\nline.txt\"\r\n");
    // --names-from takes a .csv as a mapping too: it swaps them once more, from where the
    // first run put them back.
    for (const std::string option : {"--mapping=", "--names-from="}) {
        const CliResult r = Run({option + csv, "--yes"});
        ASSERT_EQ(r.status, 0) << option << r.err;
        EXPECT_EQ(Contents(a), "B") << option;
        EXPECT_EQ(Contents(b), "A") << option;
        if (option == "--mapping=") {
            EXPECT_EQ(Contents(tmp.file("m/new\nline.txt")), "X");
            EXPECT_FALSE(FileExists(odd));
            // The same file names it back: the line break in a name comes back too.
            const std::string back = tmp.write("back.csv", a + "," + b + "\n" + b + "," + a + "\n\"" +
                                                               tmp.file("m/new\nline.txt") + "\",\"" +
                                                               tmp.file("m/x,\"\"1\"\".txt") + "\"\n");
            ASSERT_EQ(Run({"--mapping=" + back, "--yes"}).status, 0);
            EXPECT_EQ(Contents(odd), "X");
            EXPECT_EQ(Contents(a), "A");
        }
    }
}

TEST_F(CliMapping, RelativeOldNamesAreTakenInTheListsFolder) {
    const std::string a = tmp.write("r/a.txt", "A"), b = tmp.write("r/b.txt", "B");
    const std::string csv = tmp.write("rel.csv", "a.txt,c.txt\n");
    const CliResult preview = Run({a, b, "--mapping=" + csv, "-n", "--format=csv"});
    ASSERT_EQ(preview.status, 0) << preview.err;
    EXPECT_EQ(Lines(preview.out).size(), 2u) << preview.out;  // the header and a.txt alone
    EXPECT_NE(preview.out.find(a + "," + tmp.file("r/c.txt")), std::string::npos) << preview.out;
    EXPECT_TRUE(FileExists(a));  // a dry run
    ASSERT_EQ(Run({a, b, "--mapping=" + csv, "--yes"}).status, 0);
    EXPECT_EQ(Contents(tmp.file("r/c.txt")), "A");
    EXPECT_EQ(Contents(b), "B");
}

TEST_F(CliMapping, BadMappingsStopBeforeAnythingIsRenamed) {
    const std::string a = tmp.write("s/a.txt", "A"), b = tmp.write("s/b.txt", "B");
    struct Case {
        std::vector<std::string> files;  // operands
        std::string csv;
        std::string told;
    };
    const std::vector<Case> cases = {
        {{}, a + ",x.txt\n" + tmp.file("s/missing.txt") + ",y.txt\n", "missing.txt"},
        {{a}, b + ",x.txt\n", "not in the list"},
        {{}, a + ",x.txt\n" + a + ",y.txt\n", "mapped twice"},
        {{}, a + ",x.txt,z\n", "record 1"},
        {{}, "\"" + a + ",x.txt\n", "never ends"},
    };
    for (const Case& c : cases) {
        const std::string csv = tmp.write("bad.csv", c.csv);
        std::vector<std::string> args = c.files;
        args.insert(args.end(), {"--mapping=" + csv, "--yes"});
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 2) << c.csv;
        EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
        EXPECT_EQ(Contents(a), "A");
        EXPECT_EQ(Contents(b), "B");
        EXPECT_FALSE(FileExists(tmp.file("s/x.txt")));
    }
}

}  // namespace
}  // namespace brx::test
