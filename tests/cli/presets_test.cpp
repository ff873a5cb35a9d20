// Presets: options sets kept by name, saved, listed and loaded by brixtol-cli.
#include <gtest/gtest.h>

#include "platform/file_probe.h"
#include "tests/cli/cli_runner.h"

namespace brx::test {
namespace {

using CliPresets = CliTest;

// Saves option sets under a name with one run of the program and loads them with another, so that
// what is checked has gone through the preset files. A preset takes effect at its place among the
// parameters, and the previews show which setting came last. Names that could lead out of the
// preset folder, or that are empty, hidden or unknown, must end the run with status 2.
TEST_F(CliPresets, SavedListedAndLoadedAtTheirPlace) {
    const std::string file = tmp.write("p/f.txt");
    ASSERT_EQ(Run({"--name=holiday_", "--enumerate", "--save-preset=Holiday pictures"}).status, 0);
    ASSERT_EQ(Run({"--case=upper", "--change-name=no", "--save-preset=caps"}).status, 0);
    EXPECT_TRUE(FileExists(tmp.file("config/brixtol/presets/Holiday pictures.bxs")));
    const CliResult listed = Run({"--list-presets"});
    EXPECT_EQ(listed.out, "Holiday pictures\ncaps\n");

    const CliResult loaded = Run({"--preset=Holiday pictures", file, "-n", "--format=tsv"});
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(Fields(Lines(loaded.out).at(1))[2], tmp.file("p/holiday_1.txt"));
    // A later parameter changes what the preset set, a later preset replaces it.
    const CliResult later = Run({"--preset=Holiday pictures", "--digits=3", "--preset=caps", file, "-n", "--format=tsv"});
    // caps has the name change switched off, so neither holiday_ nor the three digits are left and
    // only the upper case shows.
    EXPECT_EQ(Fields(Lines(later.out).at(1))[2], tmp.file("p/F.TXT"));
    const CliResult changed = Run({"--preset=Holiday pictures", "--digits=3", file, "-n", "--format=tsv"});
    EXPECT_EQ(Fields(Lines(changed.out).at(1))[2], tmp.file("p/holiday_001.txt"));
}

TEST_F(CliPresets, BadOrMissingNamesStopBeforeAnythingIsDone) {
    const std::string saved = tmp.file("saved.bxs");
    for (const std::string option : {"--preset=none", "--preset=../registry/x", "--save-preset=../evil",
                                     "--save-preset=.hidden", "--save-preset=", "--preset=a/b"}) {
        // --save-options stands before the bad option, so a program that acted on each parameter
        // as it came would already have written the file.
        const CliResult r = Run({"--save-options=" + saved, option});
        EXPECT_EQ(r.status, 2) << option;
        EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
        EXPECT_FALSE(FileExists(saved)) << option;
    }
    EXPECT_FALSE(FileExists(tmp.file("config/brixtol/evil.bxs")));
    EXPECT_EQ(Run({"--list-presets"}).out, "");
}

}  // namespace
}  // namespace brx::test
