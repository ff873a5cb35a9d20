// brixtol-cli with the files' own tags: --date-source=taken, tag tokens in --name, and the
// taken column of --show-list=taken.
#include <map>

#include <gtest/gtest.h>

#include "tests/cli/cli_runner.h"
#include "tests/support/tag_fixtures.h"

namespace brx::test {
namespace {

using CliTags = CliTest;

// One folder with a photo, a song and an untagged text file goes first through the listing, then
// through the option flag, and last through a dry run that builds names from the tags.
TEST_F(CliTags, TakenDateSourceAndTagsNameTheFilesAndShowListShowsWhenTheyWereTaken) {
    ASSERT_FALSE(MakeTaggedJpeg(tmp, "d/IMG_1.jpg").empty());
    ASSERT_FALSE(MakeSong(tmp, "d/track.mp3").empty());
    tmp.write("d/notes.txt", "no tags");
    const std::string files = "/S:" + tmp.file("d") + "/*";

    const CliResult list = Run({files, "--show-list=taken"});
    ASSERT_EQ(list.status, 0) << list.err;
    const std::vector<std::string> lines = Lines(list.out);
    // One heading line plus one line for each of the three files.
    ASSERT_EQ(lines.size(), 4u) << list.out;
    EXPECT_EQ(lines[0], "index\tpath\tbusy\tsize\tattrib\tcreated\taccessed\twritten\ttaken");
    std::map<std::string, std::string> taken;  // by file name
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // The path is the second column, cut out between the first and the second tab. The next
        // line keeps what follows its last slash as key and takes the text after the last tab, the
        // taken column, as value.
        const std::string path = lines[i].substr(lines[i].find('\t') + 1, lines[i].find('\t', lines[i].find('\t') + 1) - lines[i].find('\t') - 1);
        taken[path.substr(path.rfind('/') + 1)] = lines[i].substr(lines[i].rfind('\t') + 1);
    }
    EXPECT_EQ(taken["IMG_1.jpg"], "2024-06-01T14:30:05");
    EXPECT_EQ(taken["track.mp3"], "2021-05-03T00:00:00");
    EXPECT_EQ(taken["notes.txt"], "-");
    EXPECT_EQ(Run({files, "--show-list=camera"}).status, 2);

    const CliResult shown = Run({"--date-source=taken", "--show-options"});
    EXPECT_NE(shown.out.find("rfTakenDate"), std::string::npos) << shown.out;
    // The later --date-source wins: clock after taken leaves the flag out of the options shown.
    EXPECT_EQ(Run({"--date-source=taken", "--date-source=clock", "--show-options"}).out.find("rfTakenDate"),
              std::string::npos);

    // The bar becomes the date taken. The photo carries both tags, so "EOS R6" and "Nina Holm"
    // follow each other; the song has no model, and that token adds nothing to its name.
    const CliResult renamed = Run({files, "--change-name", "--method=advanced", "--name=|_<Model><Artist>",
                                   "--date-source=taken", "--date-format=yyyymmdd", "--dry-run", "--format=tsv"});
    ASSERT_EQ(renamed.status, 0) << renamed.err;
    EXPECT_NE(renamed.out.find(tmp.file("d") + "/20240601_EOS R6Nina Holm.jpg"), std::string::npos) << renamed.out;
    EXPECT_NE(renamed.out.find(tmp.file("d") + "/20210503_Nina Holm.mp3"), std::string::npos) << renamed.out;
}

}  // namespace
}  // namespace brx::test
