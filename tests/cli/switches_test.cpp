// The switches /O:, /L:, /S:, /SR: applied in order, their prefix rules and failures, and
// the default options set read from the registry store.
#include <gtest/gtest.h>

#include "settings/stored_settings.h"
#include "options/options_record.h"
#include "platform/registry.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace brx::test {
namespace {

// Besides a.txt and b.txt: a hidden file, and one in a subdirectory.
class CliSwitches : public CliFilesTest {
protected:
    std::string hidden = tmp.write("d/.h.txt", "h");
    std::string deep = tmp.write("d/sub/c.txt", "c");

    std::size_t Entries(const CliResult& r) const { return Lines(r.out).size() - 1; }
};

TEST_F(CliSwitches, PrefixesAreComparedUpperCasedAndOnlyTheirLength) {
    // What is no switch is a file operand: the list file itself is added as a file; a name
    // that is no file, or "-L:" (no short option), stops the program.
    const struct {
        std::string parameter;
        std::size_t entries;
        int status = 0;
    } cases[] = {
        {"/L:" + list, 2},           {"/l:" + list, 2},
        {"/S:" + dir + "/*.txt", 3}, {"/s:" + dir + "/*.txt", 3},
        {"/SR:" + dir + "/*.txt", 4}, {"/sR:" + dir + "/*.txt", 4},
        {list, 1},                   {"/L" + list, 0, 2},
        {"L:" + list, 0, 2},         {"-L:" + list, 0, 2},
    };
    for (const auto& c : cases) {
        const CliResult r = Run({c.parameter, "--show-list"});
        EXPECT_EQ(r.status, c.status) << c.parameter << r.err;
        if (c.status == 0) {
            EXPECT_EQ(Entries(r), c.entries) << c.parameter << "\n" << r.out;
        }
    }
    const CliResult loaded = Run({"/o:" + OptionsSetFile(0, "lower"), "--show-options"});
    EXPECT_EQ(OptionValue(loaded.out, "Name"), "lower");
}

TEST_F(CliSwitches, ParametersActInCommandLineOrder) {
    const CliResult r = Run({"/L:" + list, "--show-list", "/S:" + dir + "/*.txt", "--show-list"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    // Two tables: the two listed entries, then the same two followed by the three found.
    ASSERT_EQ(lines.size(), 3u + 6u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(lines[i], lines[3 + i]);
    EXPECT_NE(lines[1].find(a), std::string::npos);
    EXPECT_NE(lines[2].find(b), std::string::npos);
}

TEST_F(CliSwitches, AttributeTestsComeFromTheSetAtTheFirstSearch) {
    // The set lets only files without the hidden attribute through.
    const std::string noHidden = OptionsSetFile(rfUseHidden, "nohidden");
    const std::string search = "/S:" + dir + "/*.txt";
    const struct {
        std::vector<std::string> args;
        std::size_t entries;
    } cases[] = {
        {{"/O:" + noHidden, search}, 2},
        {{search, "/O:" + noHidden}, 3},
        // The second search shares the dialog made by the first, and its tests.
        {{search, "/O:" + noHidden, search}, 6},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--show-list");
        const CliResult r = Run(args);
        EXPECT_EQ(Entries(r), c.entries) << r.out << r.err;
    }
}

TEST_F(CliSwitches, SearchWritesItsSettingsBackIntoTheSet) {
    const CliResult r = Run({"/SR:" + dir + "/*.txt", "--show-options"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(OptionValue(r.out, "AddFiles"), dir);
    EXPECT_EQ(OptionValue(r.out, "Filters"), "*.txt");
    EXPECT_EQ(OptionValue(r.out, "Flags"), "rfSubdirs");
}

TEST_F(CliSwitches, BadSearchArgumentIsReportedAndTheNextParameterTaken) {
    for (const std::string bad : {"/S:*.txt", "/SR:d/*.txt", "/S:/no/such/dir/*.txt"}) {
        const CliResult r = Run({bad, "/L:" + list, "--show-list"});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "The command line parameter " + bad +
                             " was illegally formated\n\rFull path must be included!\n");
        EXPECT_EQ(Entries(r), 2u) << bad;
    }
}

TEST_F(CliSwitches, MissingFilesAreSkippedSilently) {
    const CliResult plain = Run({"--show-options", "--show-list"});
    const CliResult r = Run({"/O:" + tmp.file("none.bxs"), "/L:" + tmp.file("none.bxl"),
                             "/O:" + dir, "/L:" + dir, "/L:/dev/zero", "--show-options", "--show-list"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, plain.out);
}

TEST_F(CliSwitches, UnreadableFilesStopWithExitStatus2) {
    const std::string damaged = tmp.write("damaged.bxs", std::string(10, '\0'));
    // Reading a process's memory at offset 0 fails with EIO, also for root.
    for (const std::string& parameter :
         std::vector<std::string>{"/O:" + damaged, "/O:/proc/self/mem", "/L:/proc/self/mem"}) {
        const CliResult r = Run({parameter, "--show-list"});
        EXPECT_EQ(r.status, 2) << parameter;
        EXPECT_EQ(r.out, "");  // stopped before the next parameter
        ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
        EXPECT_EQ(r.err.rfind("brixtol-cli: ", 0), 0u);
    }
}

TEST_F(CliSwitches, StartsFromTheStoredDefaultsAndNeverWritesTheStore) {
    const ScopedEnv store("BRIXTOL_REGISTRY_DIR", registryDir.c_str());
    StoredSettings stored;
    stored.Defaults.Name = "stored";
    stored.Defaults.Options.Digits = 3;
    stored.Defaults.Filters = {"*.jpg", "*.gif"};
    Registry reg;
    StoreSettings(reg, stored, nullptr);
    ASSERT_TRUE(reg.Save());
    const std::string before = ReadWholeFile(reg.FilePath());

    const CliResult r = Run({"--show-options"});
    EXPECT_EQ(OptionValue(r.out, "Name"), "stored");
    EXPECT_EQ(OptionValue(r.out, "Digits"), "3");
    EXPECT_EQ(OptionValue(r.out, "Filters"), "*.jpg\t*.gif");
    EXPECT_EQ(ReadWholeFile(reg.FilePath()), before);

    // Right after an installation the first start clears the store: defaults only.
    reg.WriteString(kSettingsKey, kValVersion, kVersionInstalled);
    ASSERT_TRUE(reg.Save());
    const CliResult fresh = Run({"--show-options"});
    EXPECT_EQ(OptionValue(fresh.out, "Name"), "");
    EXPECT_EQ(OptionValue(fresh.out, "Digits"), "1");
}

}  // namespace
}  // namespace brx::test
