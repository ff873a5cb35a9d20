#include <gtest/gtest.h>

#include "cmdline/command_switches.h"

namespace brx {
namespace {

struct SwitchCase {
    const char* parameter;
    TSwitch kind;
    const char* argument;
};

TEST(MatchSwitch, PrefixesMatchWithoutCaseAndKeepTheArgument) {
    const SwitchCase cases[] = {
        {"/O:x.bxs", TSwitch::Options, "x.bxs"},
        {"/o:Mixed.BXS", TSwitch::Options, "Mixed.BXS"},
        {"/l:/tmp/list.bxl", TSwitch::List, "/tmp/list.bxl"},
        {"/s:/tmp/*.JPG", TSwitch::Search, "/tmp/*.JPG"},
        {"/sr:/tmp/*", TSwitch::SearchSubdirs, "/tmp/*"},
        {"/SR:", TSwitch::SearchSubdirs, ""},
        {"/Rxyz", TSwitch::Run, ""},
        {"/r", TSwitch::Run, ""},
        {"/L", TSwitch::None, ""},
        {"/home/x", TSwitch::None, ""},
        {"", TSwitch::None, ""},
    };
    for (const SwitchCase& c : cases) {
        const TSwitchMatch m = MatchSwitch(c.parameter);
        EXPECT_EQ(m.kind, c.kind) << c.parameter;
        EXPECT_EQ(m.argument, c.argument) << c.parameter;
    }
}

TEST(ClassifyParameters, FoldsIntoThreeFlags) {
    const TAutoRunFlags none = ClassifyParameters({"/x", "file", "/L"});
    EXPECT_FALSE(none.OptionsGiven || none.FilesGiven || none.RunRequested);
    const TAutoRunFlags all = ClassifyParameters({"/r", "/o:missing", "/sr:/x/*"});
    EXPECT_TRUE(all.OptionsGiven && all.FilesGiven && all.RunRequested);
    EXPECT_TRUE(ClassifyParameters({"/S:x"}).FilesGiven);
    EXPECT_TRUE(ClassifyParameters({"/L:x"}).FilesGiven);
    EXPECT_FALSE(ClassifyParameters({"/L:x"}).OptionsGiven);
}

}  // namespace
}  // namespace brx
