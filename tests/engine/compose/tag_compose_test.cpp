// Tag tokens in the name and extension patterns of both methods, and the date code of the
// date source Taken.
#include <gtest/gtest.h>

#include "engine/compose/compose.h"
#include "engine/compose/date_code.h"
#include "filelist/brx_file.h"

namespace brx::test {
namespace {

struct Case {
    const char* pattern;
    bool advanced;
    bool wildcards;
    const char* expected;
};

TEST(TagCompose, TokensAreTheTagTextsInThePatternsPlace) {
    TBrxFile entry;
    entry.Dir = "/photos/Holiday 2024";
    entry.BaseName = "IMG_1";
    entry.Extension = "jpg";
    ComposeTags tags;
    tags.values[static_cast<std::size_t>(TagId::Make)] = "Canon";
    tags.values[static_cast<std::size_t>(TagId::Track)] = "3";
    tags.values[static_cast<std::size_t>(TagId::Title)] = "Harbour_ Lights";
    tags.values[static_cast<std::size_t>(TagId::FNumber)] = "5.6";
    const std::vector<Case> cases = {
        {"<Make>_<Track:3>", false, false, "Canon_003"},
        {"<make><MODEL>-<TRACK>", false, false, "Canon-3"},  // any case; a missing tag is empty
        {"<Folder>", false, false, "Holiday 2024"},
        {"<Title:5> f<FNumber:3>", false, false, "Harbour_ Lights f5.6"},  // only numbers are padded
        {"<Track:20>", false, false, "0000000003"},                        // at most nine zeros
        {"*-<Make>", false, true, "IMG_1-Canon"},
        {"?<Make>?", false, true, "ICanon"},  // the tag's text counts for the position of '?'
        {"<#>_<Make>", true, false, "07_Canon"},
        {"\"IMG:<Make>\"*", true, false, "Canon_1"},  // a tag in an exchange is its text
        {"<1:2:3><Make>", true, false, "IMGCanon"},
        {"<Camera>", false, false, "<Camera>"},  // no tag: written as it stands, as before tags
    };
    for (const Case& c : cases) {
        OptionsSet options;
        options.Options = DefaultOptionsRecord();
        options.Set(rfChangeName, true);
        options.Set(rfEnumerate, c.advanced);
        options.Set(rfAdvanced, c.advanced);
        options.Set(rfWildcards, c.wildcards);
        options.Options.Digits = 2;
        options.Name = c.pattern;
        std::string name, ext;
        ASSERT_TRUE(ComposeNewName(entry, options, 7, name, ext, &tags)) << c.pattern;
        EXPECT_EQ(name, c.expected) << c.pattern;
        EXPECT_EQ(ext, "jpg");
    }
}

TEST(TagCompose, WithoutTagsOnlyTheFolderIsKnown) {
    TBrxFile entry;
    entry.Dir = "/";
    entry.BaseName = "a";
    OptionsSet options;
    options.Options = DefaultOptionsRecord();
    options.Set(rfChangeName, true);
    options.Set(rfChangeExt, true);
    options.Name = "x<Make><Folder>";
    options.Ext = "<Year>e";
    std::string name, ext;
    ASSERT_TRUE(ComposeNewName(entry, options, 1, name, ext));
    EXPECT_EQ(name, "x");  // the root folder has no name
    EXPECT_EQ(ext, "e");
}

TEST(TagCompose, TheDateCodeOfTakenIsTheTakenTimeElseTheFileTime) {
    TBrxFile entry;
    entry.BaseName = "a";
    ASSERT_TRUE(SystemTimeToFileTime(SYSTEMTIME{1998, 12, 0, 25, 17, 0, 0, 0}, entry.Written));
    OptionsSet options;
    options.Options = DefaultOptionsRecord();
    options.DateString = "yyyymmdd-hhnnss ddd";
    const TakenTime taken{2024, 6, 1, 14, 30, 5, 42};
    const std::string fileTime = MakeDateCode(entry, options);
    EXPECT_EQ(fileTime.substr(0, 15), "19981225-170000");
    // Without bit 17 the taken time is not looked at: stored sets keep their meaning.
    std::string out;
    AppendDateCode(entry, options, out, &taken);
    EXPECT_EQ(out, fileTime);
    options.Set(rfTakenDate, true);
    out.clear();
    AppendDateCode(entry, options, out, &taken);
    EXPECT_EQ(out.substr(0, 15), "20240601-143005");
    EXPECT_NE(out, "20240601-143005 " + fileTime.substr(16));  // the day of the week is the taken day's
    out.clear();
    AppendDateCode(entry, options, out, nullptr);
    EXPECT_EQ(out, fileTime);
    options.Set(rfClockDate, true);  // Taken wins over Clock
    out.clear();
    AppendDateCode(entry, options, out, &taken);
    EXPECT_EQ(out.substr(0, 15), "20240601-143005");
}

}  // namespace
}  // namespace brx::test
