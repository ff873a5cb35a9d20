/*
 * Checks the round trip between a list of files and the text in which their names are edited.
 * Entries built from plain path strings are turned into lines, edited text is cut back into lines,
 * and each line is turned into a new path or a refusal. The parts code must mean the same in both
 * directions: it selects what a line shows, and whatever it leaves out is taken from the entry
 * again. Title casing is checked on its own, byte by byte. No file is created, so the paths need
 * not exist.
 */
#include "engine/edit/name_edit_text.h"

#include <gtest/gtest.h>

#include "filelist/add_file.h"

namespace brx {
namespace {

TBrxFile Entry(const std::string& fullPath) {
    TBrxFile entry;
    SplitFullPath(fullPath, entry.Dir, entry.BaseName, entry.Extension);
    return entry;
}

TEST(NameEditText, LinesHoldThePartsOfTheirCode) {
    struct Case {
        std::string path;
        std::uint8_t parts;
        std::string line;
    } cases[] = {
        {"/data/Venice.jpg", epName, "Venice"},
        {"/data/Venice.jpg", epNameExt, "Venice.jpg"},
        {"/data/Venice.jpg", epPathName, "/data/Venice"},
        {"/data/Venice.jpg", epPathNameExt, "/data/Venice.jpg"},
        // Without extension no final dot: "README." would be another file here.
        {"/docs/README", epNameExt, "README"},
        {"/docs/README", epPathNameExt, "/docs/README"},
        {"/top.txt", epPathName, "/top"},
        {"/home/.profile", epName, ""},
    };
    // The parts code is a std::uint8_t, which a stream would print as a character, hence the int.
    for (const Case& c : cases) EXPECT_EQ(EditLine(Entry(c.path), c.parts), c.line) << c.path << " " << int(c.parts);

    TBrxFiles files;
    files.Add(Entry("/a/x.txt"));
    files.Add(Entry("/b/y"));
    // Each line ends in a break, the last one too, and SplitEditedLines drops that final break, so
    // two files come back as two lines.
    EXPECT_EQ(BuildEditText(files, epNameExt, nullptr), "x.txt\ny\n");
}

TEST(NameEditText, LineBreaksOfAnyKindSplitAndAFinalOneAddsNoLine) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(SplitEditedLines("a\nb"), (Lines{"a", "b"}));
    EXPECT_EQ(SplitEditedLines("a\nb\n"), (Lines{"a", "b"}));
    // CR LF counts as one break; taken as two, it would put an empty line after "a" and shift
    // later names to the wrong files.
    EXPECT_EQ(SplitEditedLines("a\r\nb\r\n"), (Lines{"a", "b"}));
    EXPECT_EQ(SplitEditedLines("a\rb"), (Lines{"a", "b"}));
    EXPECT_EQ(SplitEditedLines("a\n\nb\n"), (Lines{"a", "", "b"}));
    // Only one final break is dropped: the first ends "a", the second ends an empty line, which
    // stays.
    EXPECT_EQ(SplitEditedLines("a\n\n"), (Lines{"a", ""}));
    EXPECT_EQ(SplitEditedLines(""), Lines{});
}

TEST(NameEditText, NewPathsFromLinesAndTheLinesThatNameNoFile) {
    const TBrxFile jpg = Entry("/data/Venice.jpg");
    const TBrxFile bare = Entry("/data/notes");
    struct Case {
        const TBrxFile& entry;
        std::uint8_t parts;
        std::string line;
        std::string newPath;  // empty: refused
    } cases[] = {
        {jpg, epName, "Rome", "/data/Rome.jpg"},
        {bare, epName, "todo", "/data/todo"},  // no extension: no final dot
        {jpg, epNameExt, "Rome.png", "/data/Rome.png"},
        {jpg, epNameExt, "Rome", "/data/Rome"},
        {jpg, epPathName, "/other/Rome", "/other/Rome.jpg"},
        {jpg, epPathNameExt, "/other/Rome.gif", "/other/Rome.gif"},
        {jpg, epPathNameExt, "/Rome.gif", "/Rome.gif"},
        // A '/' where only the name is edited would move the file elsewhere.
        {jpg, epName, "../Rome", ""},
        {jpg, epNameExt, "sub/Rome.jpg", ""},
        {jpg, epName, "", ""},
        {jpg, epNameExt, ".", ""},
        {jpg, epNameExt, "..", ""},
        {jpg, epPathNameExt, "/data/", ""},
        {jpg, epPathNameExt, "/data/..", ""},
        {jpg, epPathNameExt, "Rome.jpg", ""},       // no folder at all
        {jpg, epPathNameExt, "data/Rome.jpg", ""},  // relative to wherever the program runs
    };
    for (const Case& c : cases) {
        const EditedName got = NewPathFromLine(c.entry, c.parts, c.line);
        EXPECT_EQ(got.NewPath, c.newPath) << "line '" << c.line << "'";
        // Exactly one of NewPath and Refusal is filled: a refused line must give a reason, an
        // accepted one none.
        EXPECT_EQ(got.Refusal.empty(), !c.newPath.empty()) << "line '" << c.line << "': " << got.Refusal;
    }
}

TEST(NameEditText, TitleCaseUpsTheLetterAfterEachOfTheTwentySeparators) {
    EXPECT_EQ(TitleCaseText(""), "");
    EXPECT_EQ(TitleCaseText("a_b c.d"), "A_B C.D");
    EXPECT_EQ(TitleCaseText("o'neil"), "O'neil");
    EXPECT_EQ(TitleCaseText("c:\\my files\\a-b.txt"), "C:\\My Files\\A-B.Txt");
    EXPECT_EQ(TitleCaseText("ONE\nTWO\r\nthree"), "One\nTwo\r\nThree");  // CR is none, LF is one
    // Every separator, each followed by an 'x'.
    const std::string separators = "\n !#%&()*+,-.:;=?\\^_";
    // Grows to "x\nx x!x" and so on, so each separator stands between two letters and only the one
    // after it can show its effect.
    std::string text = "x", expected = "X";
    for (char s : separators) {
        text += std::string(1, s) + "x";
        expected += std::string(1, s) + "X";
    }
    EXPECT_EQ(TitleCaseText(text), expected);
    // Everything else is none: quotes, slash, digits, letters, other punctuation and bytes.
    EXPECT_EQ(TitleCaseText("a\"b/c1d$e@f[g{h~i|j<k>l`m\xC3\xA9n"), "A\"b/c1d$e@f[g{h~i|j<k>l`m\xC3\xA9n");
    // The T follows a byte of a letter, not a separator, so it is lowered, while both bytes of
    // each É stay.
    EXPECT_EQ(TitleCaseText("\xC3\x89T\xC3\x89"), "\xC3\x89t\xC3\x89");  // only ASCII letters change
}

}  // namespace
}  // namespace brx
