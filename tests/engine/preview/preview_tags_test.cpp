// The preview of lists whose names come from the files' tags: the date source Taken, its
// fallback, files whose tags cannot be read, and lists that need no tags at all.
#include <utime.h>

#include <gtest/gtest.h>

#include "engine/compose/date_code.h"
#include "engine/compose/name_example.h"
#include "engine/renaming/renaming.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/tag_fixtures.h"

namespace brx::test {
namespace {

class PreviewTagsTest : public EngineTest {
protected:
    // The files of the list: a photo, a photo without tags, a damaged photo, a song, a video.
    void AddFixtures() {
        ASSERT_FALSE(MakeTaggedJpeg(dir, "tagged.jpg").empty());
        ASSERT_FALSE(MakePlainJpeg(dir, "plain.jpg").empty());
        dir.write("damaged.jpg", "\xFF\xD8\xFF\xE1 this is no Exif segment");
        ASSERT_FALSE(MakeSong(dir, "song.mp3").empty());
        ASSERT_FALSE(MakeVideo(dir, "clip.mp4").empty());
        for (const char* name : {"tagged.jpg", "plain.jpg", "damaged.jpg", "song.mp3", "clip.mp4"}) {
            const utimbuf times{946684800, 946684800};  // 2000-01-01 00:00:00 UTC
            ASSERT_EQ(::utime(dir.file(name).c_str(), &times), 0);
            ASSERT_TRUE(AddFile(files, dir.file(name))) << name;
        }
    }
    // The photographers' pattern: the moment the file was taken, then the camera.
    void NameByTakenTimeAndModel() {
        NameAll("|_<Model>");
        options.Set(rfAdvanced, true);
        options.Set(rfTakenDate, true);
        options.DateString = "yyyymmdd-hhnnss";
    }
};

TEST_F(PreviewTagsTest, TakenNamesFallBackToTheFileTimeWithANoteAndLeaveUnreadableFilesAlone) {
    AddFixtures();
    NameByTakenTimeAndModel();
    Preview();
    // The unreadable file's row keeps its name beside the reason.
    const std::vector<std::string> expected = {"20240601-143005_EOS R6.jpg", "20000101-000000_.jpg",
                                               "damaged.jpg", "20210503-000000_.mp3", "20230501-102030_.mp4"};
    ASSERT_EQ(prevFiles.Count(), expected.size());
    const std::vector<std::string> reasons = {"", "no date in the file: file time used",
                                              "Its tags cannot be read: its photo data is damaged", "", ""};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TBrxPrevFile& record = prevFiles.Items(i);
        EXPECT_EQ(record.FileName(), expected[i]);
        EXPECT_EQ(std::string(record.Reason), reasons[i]) << expected[i];
        EXPECT_EQ(record.LeftAlone(), i == 2) << expected[i];
        EXPECT_EQ(record.ReasonIsNote, i == 1) << expected[i];
    }
    EXPECT_EQ(ui.progressLabels.front(), "Brixtol is reading the files' tags");

    // The file that got a note is renamed like any other; the unreadable one stays.
    const RenameSummary summary = ExecuteRenaming(files, options, prevFiles, fs, ui);
    EXPECT_TRUE(FileExists(dir.file("20000101-000000_.jpg")));
    EXPECT_TRUE(FileExists(dir.file("damaged.jpg")));
    ASSERT_EQ(summary.NotDone.size(), 1u);
    EXPECT_EQ(summary.NotDone[0].Path, dir.file("damaged.jpg"));
}

TEST_F(PreviewTagsTest, TheOptionsDialogsExampleReadsTheTagsOfItsFilesAsThePreviewDoes) {
    AddFixtures();
    NameByTakenTimeAndModel();
    const std::vector<ExampleName> names = ComposeExamples(files, PickExampleEntries(files, {0, 2, 4}), options);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].NewName, "20240601-143005_EOS R6.jpg");
    EXPECT_EQ(names[1].NewName, "");
    EXPECT_EQ(names[1].Problem, "its tags cannot be read: its photo data is damaged");
    EXPECT_EQ(names[2].NewName, "20230501-102030_.mp4");
}

TEST_F(PreviewTagsTest, PatternsWithoutTagsReadNoFileAndChangeNothing) {
    AddFixtures();
    // <Folder> and the file time need nothing of the files; neither does a pattern that is
    // not applied, nor a Taken date source without a date code.
    const std::string folder = dir.path().substr(dir.path().rfind('/') + 1);
    struct Case {
        std::string name;
        bool taken;
        bool changeName;
        std::string expected;  // of damaged.jpg
    };
    const std::vector<Case> cases = {
        {"x_<Folder>", true, true, "x_" + folder + "3.jpg"},
        {"|", false, true, MakeDateCode(files.Items(2), options) + "3.jpg"},
        {"<Model>", true, false, "damaged.jpg"},
        {"plain", true, true, "plain3.jpg"},
    };
    options.Set(rfEnumerate, true);  // numbered, so that no two new names meet
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prevFiles.FreeAll();
        ui.progressLabels.clear();
        options.Name = c.name;
        options.Set(rfChangeName, c.changeName);
        options.Set(rfTakenDate, c.taken);
        Preview();
        ASSERT_EQ(prevFiles.Count(), 5u);
        EXPECT_EQ(prevFiles.Items(2).FileName(), c.expected);
        for (std::size_t i = 0; i < prevFiles.Count(); ++i) EXPECT_TRUE(prevFiles.Items(i).Reason.empty()) << i;
        for (const std::string& label : ui.progressLabels) EXPECT_NE(label, "Brixtol is reading the files' tags");
    }
}

}  // namespace
}  // namespace brx::test
