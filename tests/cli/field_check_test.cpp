// --name, --ext and --date-format pass the options dialog's check, against the method and
// wildcard setting in force once every parameter is applied; loaded sets are not checked.
#include <gtest/gtest.h>

#include "options/options_record.h"
#include "tests/cli/cli_runner.h"

namespace brx::test {
namespace {

class CliFieldCheck : public CliFilesTest {
protected:
    std::string advancedSet = OptionsSetFile(rfAdvanced, "advanced");
};

constexpr const char* kNameMessage = "brixtol-cli: The filename field is illegally formatted!\n";
constexpr const char* kExtMessage = "brixtol-cli: The extension field is illegally formatted!\n";
constexpr const char* kUnknownTagMessage =
    "brixtol-cli: The filename field is illegally formatted! <a> is no tag. Known tags: Make, Model, Lens, ISO, "
    "FNumber, Exposure, FocalLength, Width, Height, Orientation, Artist, AlbumArtist, Album, Title, Track, Disc, "
    "Year, Genre, Duration, SubSec, Folder.\n";

TEST_F(CliFieldCheck, RefusedTextsStopBeforeAnythingIsRead) {
    const struct {
        std::vector<std::string> args;
        const char* message;  // null: accepted
    } cases[] = {
        {{"--name=file*"}, kNameMessage},
        {{"--name=file*", "--wildcards"}, nullptr},
        {{"--wildcards", "--name=file*", "--wildcards=no"}, kNameMessage},
        {{"--name=<1:2>"}, kNameMessage},
        {{"--name=<1:2>", "--method=advanced"}, nullptr},
        {{"--method=advanced", "--name=\"a?:b*\"", "--ext=x<#>y"}, nullptr},
        {{"--method=advanced", "--name=a::b"}, kNameMessage},
        // A '<' with a letter is a tag: an unknown one is named, with the known ones.
        {{"--method=advanced", "--name=<a>"}, kUnknownTagMessage},
        {{"--name=<Model>_<track:2>", "--ext=<Year>"}, nullptr},
        {{"--method=advanced", "--name=<#><Make:9>"}, nullptr},
        {{"--method=advanced", "--name=abc\""}, kNameMessage},
        {{"--name=", "--ext="}, nullptr},
        {{"--name=ok", "--ext=a/b"}, kExtMessage},
        {{"--name=a/b", "--ext=a/b"}, kNameMessage},
        {{"--ext=jp?", "--method=standard", "--wildcards"}, nullptr},
        // The method of a loaded set counts, wherever /O: stands.
        {{"/O:" + advancedSet, "--name=<#>"}, nullptr},
        {{"--name=<#>", "/O:" + advancedSet}, nullptr},
        {{"/O:" + advancedSet, "--method=standard", "--name=<#>"}, kNameMessage},
        // The date format language refuses no text of its own.
        {{"--date-format='abc yyyy"}, nullptr},
        {{"--date-format=yyyy\"mm:dd"}, nullptr},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"/L:" + list, "--show-list"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult r = Run(args);
        std::string shown;
        for (const std::string& arg : c.args) shown += arg + " ";
        if (c.message) {
            EXPECT_EQ(r.status, 2) << shown;
            EXPECT_EQ(r.err, c.message) << shown;
            EXPECT_EQ(r.out, "") << shown;
        } else {
            EXPECT_EQ(r.status, 0) << shown << r.err;
            EXPECT_EQ(Lines(r.out).size(), 3u) << shown;
        }
    }
}

TEST_F(CliFieldCheck, PatternsOfALoadedSetAreTakenAsTheyStand) {
    const std::string oldSet = OptionsSetFile(0, "pic*<1:2>");
    const CliResult r = Run({"/O:" + oldSet, "--show-options"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(OptionValue(r.out, "Name"), "pic*<1:2>");
}

}  // namespace
}  // namespace brx::test
