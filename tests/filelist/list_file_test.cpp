/*
 * Writes lists of files to disk, reads them back, and checks the text between: one full path per
 * line, each ended by CR LF. SplitListText and ListText are checked on text in memory,
 * SaveListFile and LoadListFile on files in a temporary directory. Loading is more lenient than
 * saving: it takes other line ends and passes over lines that are empty, relative or name a
 * vanished file, while a save refuses paths that would break the lines. The failure tests check
 * that a failed save keeps the earlier file and a failed load adds no entries.
 */
#include "filelist/list_file.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "filelist/add_file.h"
#include "platform/error.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace brx {
namespace {

using test::ReadWholeFile;
using test::TempDir;

TEST(SplitListText, EndsLinesAtCrLfLoneCrOrLoneLf) {
    using Lines = std::vector<std::string>;
    // CR LF is one line end, but LF CR is two, so "a\n\rb" has an empty line in the middle. An end
    // closes a line and does not open a new one: "a\n\n" gives two lines and not three. A last
    // line without an end still counts, and spaces are kept.
    const std::pair<std::string, Lines> cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"a\n\n", {"a", ""}},
        {"\r\n", {""}},
        {"  spaced  \r\n", {"  spaced  "}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(SplitListText(text), lines) << text;
}

TEST(ListFile, AnEmptyListIsAnEmptyFile) {
    TempDir tmp;
    SaveListFile(TBrxFiles{}, tmp.file("empty.bxl"), nullptr);
    EXPECT_EQ(ReadWholeFile(tmp.file("empty.bxl")), "");
}

TEST(ListFile, SavesFullPathsWithCrLfAndReadsThemBack) {
    TempDir tmp;
    TBrxFiles files;
    const std::string paths[] = {tmp.write("Docs/README"), tmp.write("Docs/a.b.TXT"), tmp.write("gone.txt"),
                                 tmp.write("Docs/README")};
    for (const std::string& p : paths) ASSERT_TRUE(AddFile(files, p));
    // Brings the list to 44 entries, with repeats, which must be saved and loaded like the others.
    for (int i = 0; i < 40; ++i) AddFile(files, paths[1]);
    test::ScriptedUserInterface ui;
    SaveListFile(files, tmp.file("list.bxl"), &ui);
    // The division rounds down: 44 entries give 2 calls.
    EXPECT_EQ(ui.pendingCalls, files.Count() / 20);

    std::string expected;
    for (std::size_t i = 0; i < files.Count(); ++i) expected += files.Items(i).FullPath() + "\r\n";
    EXPECT_EQ(ReadWholeFile(tmp.file("list.bxl")), expected);
    EXPECT_EQ(ListText(files, 0, files.Count()), expected);

    // This path is in the list only once, at position 2, so loading gives one entry less and the
    // one at position 3 moves up to 2.
    std::remove(paths[2].c_str());
    TBrxFiles loaded;
    EXPECT_EQ(LoadListFile(loaded, tmp.file("list.bxl"), nullptr), files.Count() - 1);
    ASSERT_EQ(loaded.Count(), files.Count() - 1);
    EXPECT_EQ(loaded.Items(0).FullPath(), paths[0]);
    EXPECT_EQ(loaded.Items(2).FullPath(), paths[3]);  // the vanished file was dropped
}

// Base names of every length the entries hold in place or on the heap come back byte for byte.
TEST(ListFile, NamesOfAnyLengthAndByteGoOutAndComeBackWhole) {
    TempDir tmp;
    // 251 letters with .txt make 255 bytes, as does the name without an extension, the longest
    // name common Linux file systems take. The byte \xff is never valid in UTF-8, so names must
    // pass as plain bytes. In .profile everything after the dot is the extension, which leaves the
    // base name empty.
    const std::string names[] = {".profile", std::string(15, 'f') + ".jpg", std::string(16, 's') + ".jpg",
                                 std::string(255, 'l'), std::string(251, 'l') + ".txt", "\xc3\xa9t\xc3\xa9\xff.png",
                                 "photo#12.jpg", "a"};
    TBrxFiles files;
    std::string expected;
    for (const std::string& name : names) {
        ASSERT_TRUE(AddFile(files, tmp.write(name))) << name;
        expected += tmp.file(name) + "\r\n";
    }
    SaveListFile(files, tmp.file("list.bxl"), nullptr);
    EXPECT_EQ(ReadWholeFile(tmp.file("list.bxl")), expected);
    TBrxFiles loaded;
    ASSERT_EQ(LoadListFile(loaded, tmp.file("list.bxl"), nullptr), files.Count());
    for (std::size_t i = 0; i < files.Count(); ++i) {
        EXPECT_EQ(loaded.Items(i).BaseName, files.Items(i).BaseName) << names[i];
        EXPECT_EQ(loaded.Items(i).FileName(), names[i]);
    }
    EXPECT_EQ(loaded.Items(0).BaseName, "");
    EXPECT_EQ(loaded.Items(3).BaseName.size(), 255u);
}

TEST(ListFile, ReadsLfOnlyFilesAndSkipsEmptyOrRelativeLines) {
    TempDir tmp;
    const std::string a = tmp.write("a.txt"), b = tmp.write("b.txt");
    // Of these four lines two are full paths. The file b.txt does exist beside the list, yet the
    // relative line is not looked up there.
    tmp.write("list.bxl", a + "\n\nb.txt\n" + b + "\n");
    TBrxFiles files;
    EXPECT_EQ(LoadListFile(files, tmp.file("list.bxl"), nullptr), 2u);
    ASSERT_EQ(files.Count(), 2u);
    EXPECT_EQ(files.Items(1).FullPath(), b);
}

TEST(ListFile, ALineWithANulNamesNoFile) {
    TempDir tmp;
    const std::string a = tmp.write("a.txt"), b = tmp.write("b.txt");
    // Cut at the NUL, the first line would name a.txt, which it does not.
    tmp.write("list.bxl", a + std::string("\0.bak\r\n", 7) + b + "\r\n");
    TBrxFiles files;
    EXPECT_EQ(LoadListFile(files, tmp.file("list.bxl"), nullptr), 1u);
    ASSERT_EQ(files.Count(), 1u);
    EXPECT_EQ(files.Items(0).FullPath(), b);
}

// The message of the BrxError that work throws; a failure when it throws none.
std::string Refusal(const std::function<void()>& work) {
    // Only a BrxError counts as a refusal; another exception passes through and fails the test.
    try {
        work();
    } catch (const BrxError& e) {
        return e.what();
    }
    ADD_FAILURE() << "not refused";
    return {};
}

TEST(ListFile, EntriesThatNoListCanHoldAreRefusedAndNamed) {
    TBrxFiles files;
    files.Add(false, "/d", "plain", "txt", 0, 0, 0, 0, 0);
    files.Add(false, "/d", "two\nlines", "txt", 0, 0, 0, 0, 0);
    files.Add(false, "/d\r", "x", "", 0, 0, 0, 0, 0);
    files.Add(false, "/d", "nul", std::string("t\0x", 3), 0, 0, 0, 0, 0);
    files.Add(false, "/d", "last", "", 0, 0, 0, 0, 0);
    // The three entries have the bad character in the name, the directory and the extension in
    // turn, so each part of the path has to be looked at.
    EXPECT_EQ(UnwritableEntries(files, 0, files.Count()), (std::vector<std::size_t>{1, 2, 3}));
    // The range leaves out its end, and the result holds positions in the whole list, not in the
    // range.
    EXPECT_EQ(UnwritableEntries(files, 2, 3), std::vector<std::size_t>{2});
    // Only entries within the range matter, so the bad ones before it do not stop this text.
    EXPECT_EQ(ListText(files, 4, 5), "/d/last\r\n");

    TempDir tmp;
    const std::string list = tmp.write("list.bxl", "as before\r\n");
    const std::string why = Refusal([&] { SaveListFile(files, list, nullptr); });
    EXPECT_NE(why.find("3 names"), std::string::npos) << why;
    for (const char* shown : {"/d/two\\nlines.txt", "/d\\r/x", "/d/nul.t\\x00x"})
        EXPECT_NE(why.find(shown), std::string::npos) << shown << " in " << why;
    EXPECT_EQ(why.find("plain"), std::string::npos) << why;
    EXPECT_EQ(ReadWholeFile(list), "as before\r\n");  // not even truncated

    // Twelve more make 15 refused names. With "(and 5 more)" the message shows ten and counts the
    // rest, so its length stays bounded.
    for (int i = 0; i < 12; ++i) files.Add(false, "/d", "\n" + std::to_string(i), "", 0, 0, 0, 0, 0);
    const std::string many = Refusal([&] { (void)ListText(files, 0, files.Count()); });
    EXPECT_NE(many.find("15 names"), std::string::npos) << many;
    EXPECT_NE(many.find("(and 5 more)"), std::string::npos) << many;
}

TEST(ListFile, AnUnreadableListIsReportedWithItsNameAndChangesNothing) {
    TempDir tmp;
    tmp.mkdir("folder.bxl");
    TBrxFiles files;
    // The two fail at different points: a missing file cannot be opened, while Linux lets a
    // directory be opened for reading and fails only the read.
    for (const std::string& name : {tmp.file("missing.bxl"), tmp.file("folder.bxl")}) {
        try {
            LoadListFile(files, name, nullptr);
            ADD_FAILURE() << "no error for " << name;
        } catch (const BrxError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(files.Count(), 0u);
    EXPECT_THROW(SaveListFile(files, tmp.file("no/such/dir.bxl"), nullptr), BrxError);
}

// A save that fails part way (here: files may grow to 8 KiB only) is reported and leaves the
// list file saved before whole, with no temporary file beside it.
TEST(ListFile, AFailingSaveLeavesTheEarlierFileWhole) {
    TempDir tmp;
    TBrxFiles files;
    for (int i = 0; i < 2000; ++i) ASSERT_TRUE(AddFile(files, tmp.write("a rather long file name " + std::to_string(i) + ".txt")));
    const std::string list = tmp.file("list.bxl");
    SaveListFile(files, list, nullptr);
    const std::string saved = ReadWholeFile(list);
    // The text must be far longer than the limit of 8192 bytes, so that the save breaks off in the
    // middle.
    ASSERT_GT(saved.size(), 3u * 8192);
    // Changes the order and so the text, but not its length. A file written anew would have the
    // same size, and only comparing the bytes tells the two apart.
    files.Move(0, files.Count() - 1);
    EXPECT_TRUE(test::ThrowsUnderFileSizeLimit(8192, [&] { SaveListFile(files, list, nullptr); }));
    const std::string after = ReadWholeFile(list);
    EXPECT_EQ(after.size(), saved.size());
    EXPECT_TRUE(after == saved);
    std::size_t names = 0;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path())) names += !entry.path().empty();
    // The 2000 files and list.bxl; a temporary file left behind would make it 2002.
    EXPECT_EQ(names, 2001u);
}

// A list file larger than any list is refused with a message, before it fills the memory.
TEST(ListFile, AListFilePastTheSaneSizeIsRefused) {
    TempDir tmp;
    const std::string path = tmp.write("huge.bxl", tmp.write("a.txt") + "\r\n");
    // The first line still names an existing file, so the count of 0 below shows that the size is
    // checked before any entry is added.
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(kMaxListFileBytes) + 1), 0);  // sparse
    TBrxFiles files;
    try {
        LoadListFile(files, path, nullptr);
        ADD_FAILURE() << "accepted";
    } catch (const BrxError& e) {
        EXPECT_NE(std::string(e.what()).find("larger than 1 GiB"), std::string::npos) << e.what();
    }
    EXPECT_EQ(files.Count(), 0u);
}

}  // namespace
}  // namespace brx
