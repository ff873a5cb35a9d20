// Bad usage: unknown options and values out of range stop before anything is done.
#include <gtest/gtest.h>

#include "platform/file_probe.h"
#include "tests/cli/cli_runner.h"

namespace brx::test {
namespace {

using CliUsage = CliTest;

// Good options stand before the bad one on the command line, so an empty output and a missing list
// file show that the whole line is checked before the first option acts.
TEST_F(CliUsage, BadOptionsExitWith2AndOneLineBeforeAnythingIsDone) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},          {"--digits=0"},       {"--digits=10"},
        {"--start=abc"},      {"--start=-1"},       {"--start=10000000"},
        {"--step=0"},         {"--step=1001"},      {"--case=upside"},
        {"--transport=fly"},  {"--wildcards=maybe"}, {"--yes=no"},
        {"--name"},           {"--s=1"},            {"--path="},
        {"--set-written=2020-13-01T00:00:00"},      {"--set-written=1979-12-31T23:59:59"},
        {"--set-written=2020-02-30T00:00:00"},      {"--set-written=2020-01-01"},
        {"--step-created=11,0,0,0,0,0"},            {"--step-created=0,0,0,0,0"},
        {"--attr=R"},         {"--attr=+X"},        {"--attr=+R-R"},
        {"--keep-attr=RR"},   {"--format=xml"},     {"--reset=everything"},
    };
    const std::string list = tmp.file("out.bxl");
    for (const auto& bad : cases) {
        std::vector<std::string> args = {"--show-options", "--save-list=" + list};
        args.insert(args.end(), bad.begin(), bad.end());
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 2) << bad[0];
        EXPECT_EQ(r.out, "") << bad[0];
        EXPECT_EQ(Lines(r.err).size(), 1u) << bad[0] << ": " << r.err;
        // A match at position 0 means the single error line starts with the program's name.
        EXPECT_EQ(r.err.rfind("brixtol-cli: ", 0), 0u) << r.err;
        // The same path serves all cases, so a list saved by one of them would still be there and
        // fail the later ones too.
        EXPECT_FALSE(FileExists(list)) << bad[0];
    }
}

// The option ends the run from the middle of the line: output that begins with the help or version
// text shows that --show-options before it printed nothing, and status 0 that --bogus after it was
// not reported. The shortened --he counts as --help.
TEST_F(CliUsage, HelpAndVersionExitAtOnce) {
    for (const std::string option : {"--help", "--version", "--he"}) {
        const CliResult r = Run({"--show-options", option, "--bogus"});
        EXPECT_EQ(r.status, 0) << option;
        EXPECT_EQ(r.out.rfind(option == "--version" ? "brixtol-cli " : "Usage: brixtol-cli", 0), 0u);
    }
}

}  // namespace
}  // namespace brx::test
