/*
 * Checks how one parameter is recognised as a switch and how a whole command line folds into three
 * flags for options, files and run. Both work on the text alone, so no file named here has to
 * exist.
 */
#include <gtest/gtest.h>

#include "cmdline/command_switches.h"

namespace brx {
namespace {

struct SwitchCase {
    const char* parameter;
    Switch kind;
    const char* argument;
};

TEST(MatchSwitch, PrefixesMatchWithoutCaseAndKeepTheArgument) {
    // The run switch needs no colon and drops what follows it, so "/Rxyz" matches with an empty
    // argument. The others need theirs: "/L" alone is no switch, while "/SR:" is one with nothing
    // behind it.
    const SwitchCase cases[] = {
        {"/O:x.bxs", Switch::Options, "x.bxs"},
        {"/o:Mixed.BXS", Switch::Options, "Mixed.BXS"},
        {"/l:/tmp/list.bxl", Switch::List, "/tmp/list.bxl"},
        {"/s:/tmp/*.JPG", Switch::Search, "/tmp/*.JPG"},
        {"/sr:/tmp/*", Switch::SearchSubdirs, "/tmp/*"},
        {"/SR:", Switch::SearchSubdirs, ""},
        {"/Rxyz", Switch::Run, ""},
        {"/r", Switch::Run, ""},
        {"/L", Switch::None, ""},
        {"/home/x", Switch::None, ""},
        {"", Switch::None, ""},
    };
    for (const SwitchCase& c : cases) {
        const SwitchMatch m = MatchSwitch(c.parameter);
        EXPECT_EQ(m.kind, c.kind) << c.parameter;
        EXPECT_EQ(m.argument, c.argument) << c.parameter;
    }
}

TEST(ClassifyParameters, FoldsIntoThreeFlags) {
    const AutoRunFlags none = ClassifyParameters({"/x", "file", "/L"});
    EXPECT_FALSE(none.OptionsGiven || none.FilesGiven || none.RunRequested);
    // "/o:missing" sets its flag because it was given, whether or not it can be loaded.
    const AutoRunFlags all = ClassifyParameters({"/r", "/o:missing", "/sr:/x/*"});
    EXPECT_TRUE(all.OptionsGiven && all.FilesGiven && all.RunRequested);
    EXPECT_TRUE(ClassifyParameters({"/S:x"}).FilesGiven);
    EXPECT_TRUE(ClassifyParameters({"/L:x"}).FilesGiven);
    EXPECT_FALSE(ClassifyParameters({"/L:x"}).OptionsGiven);
}

}  // namespace
}  // namespace brx
