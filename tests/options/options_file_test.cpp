/*
 * Checks the stored format of an options set against bytes built by hand, so that an error made
 * alike in encoding and decoding cannot hide. A file is a fixed head of 68 bytes, five counted
 * strings, then counted filters up to the end of the file. The small helpers build such bytes, and
 * the tests load, save or decode them. Beyond the layout they hold two promises: a load that fails
 * leaves the caller's set as it was, and a save that fails leaves the earlier file whole.
 */
#include "options/options_file.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace brx {
namespace {

using test::ReadWholeFile;
using test::TempDir;

// Writes the lowest byte first, whatever the machine's own order: Le(0x0203, 2) gives 03 02. Width
// may be at most 8, as a shift by 64 bits or more is undefined.
std::string Le(std::uint64_t value, int width) {
    std::string bytes;
    for (int i = 0; i < width; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// A string is stored as a four-byte length and its bytes, with no terminator: "jpg" becomes 03 00
// 00 00 and three letters.
std::string Counted(const std::string& text) { return Le(text.size(), 4) + text; }

// A head written byte by byte at the offsets of the stored format.
std::string HandMadeHead() {
    // The widths add up to 68: 16 bytes up to the padding, six times of 8 bytes, then four single
    // bytes. Most values differ from each other, so that swapped fields show up, and the padding
    // is not zero, so that losing it shows up too.
    std::string head;
    head += Le(0x1A5F3, 4);                  // Flags
    head += Le(3, 1);                        // CaseMode
    head += Le(4, 1);                        // Digits
    head += Le(0x0203, 2);                   // Step
    head += Le(0xFFFFFFFE, 4);               // Start -2: taken as it stands
    head += Le(2, 1);                        // Transport
    head += Le(5, 1);                        // DateSet
    head += Le(4, 1);                        // DateIncrease
    head += Le(0xAB, 1);                     // padding
    head += Le(0x01C0000000000001, 8);       // CreationTime
    head += Le(0x01C0000000000002, 8);       // AccessTime
    head += Le(0x01C0000000000003, 8);       // WriteTime
    head += Le(kFileTime1980, 8);            // CreationStep
    head += Le(kFileTime1980 + 1, 8);        // AccessStep
    head += Le(0x0102030405060708, 8);       // WriteStep
    head += Le(0x21, 1);                     // AttrMask
    head += Le(0xFF, 1);                     // AttrValue
    head += Le(3, 1);                        // EditChoice
    head += Le(0x77, 1);                     // Columns
    return head;
}

// In stored order: Name, Ext, Path, AddFiles, DateString.
const std::string kStrings = Counted("<N>_#") + Counted("jpg") + Counted("/target/") +
                             Counted("/home/me/Pictures/") + Counted("yyyy-mm-dd");

TEST(OptionsFile, AHandWrittenFileReadsAndWritesBackIdentically) {
    TempDir tmp;
    // The filters carry no count of their own; they run to the end of the file. The empty one in
    // the middle must be kept as an entry and not taken for the end.
    const std::string bytes = HandMadeHead() + kStrings + Counted("*.jpg") + Counted("") + Counted("pic*.*");
    const std::string path = tmp.write("set.bxs", bytes);
    OptionsSet set;
    LoadOptionsSet(set, path);
    const TOptionsRecord& o = set.Options;
    EXPECT_EQ(o.Flags, 0x1A5F3u);
    EXPECT_EQ(o.CaseMode, 3);
    EXPECT_EQ(o.Digits, 4);
    EXPECT_EQ(o.Step, 0x0203);
    EXPECT_EQ(o.Start, -2);
    EXPECT_EQ(o.Transport, 2);
    EXPECT_EQ(o.DateSet, 5);
    EXPECT_EQ(o.DateIncrease, 4);
    EXPECT_EQ(o.Padding, 0xAB);
    EXPECT_EQ(o.CreationTime, 0x01C0000000000001u);
    EXPECT_EQ(o.WriteTime, 0x01C0000000000003u);
    EXPECT_EQ(o.AccessStep, kFileTime1980 + 1);
    EXPECT_EQ(o.WriteStep, 0x0102030405060708u);
    EXPECT_EQ(o.AttrMask, 0x21);
    EXPECT_EQ(o.AttrValue, 0xFF);
    EXPECT_EQ(o.EditChoice, 3);
    EXPECT_EQ(o.Columns, 0x77);
    EXPECT_EQ(set.Name, "<N>_#");
    EXPECT_EQ(set.Ext, "jpg");
    EXPECT_EQ(set.Path, "/target/");
    EXPECT_EQ(set.AddFiles, "/home/me/Pictures/");
    EXPECT_EQ(set.DateString, "yyyy-mm-dd");
    EXPECT_EQ(set.Filters, (std::vector<std::string>{"*.jpg", "", "pic*.*"}));

    // Comparing whole files also takes in what is not checked by name above, such as AccessTime
    // and CreationStep.
    SaveOptionsSet(set, tmp.file("again.bxs"));
    EXPECT_EQ(ReadWholeFile(tmp.file("again.bxs")), bytes);
}

TEST(OptionsFile, AFileEndingAfterTheDateFormatHasNoFilters) {
    OptionsSet set;
    // A filter from before must be gone after loading: the list is replaced, not appended to.
    set.Filters = {"old"};
    TempDir tmp;
    LoadOptionsSet(set, tmp.write("set.bxs", HandMadeHead() + kStrings));
    EXPECT_TRUE(set.Filters.empty());
    EXPECT_EQ(set.DateString, "yyyy-mm-dd");
}

TEST(OptionsFile, AZeroByteEndsOneOfTheFiveStrings) {
    // The count still decides where the next string starts: Name is cut to "ab", but all five
    // bytes are passed over, or Ext would not read as "e".
    const std::string bytes = HandMadeHead() + Counted(std::string("ab\0cd", 5)) + Counted("e") +
                              Counted("") + Counted("") + Counted(std::string("\0x", 2));
    const OptionsSet set = DecodeOptionsSet(bytes);
    EXPECT_EQ(set.Name, "ab");
    EXPECT_EQ(set.Ext, "e");
    EXPECT_EQ(set.DateString, "");
}

TEST(OptionsFile, AFileThatEndsEarlyIsRefusedAndChangesNothing) {
    const std::string whole = HandMadeHead() + kStrings + Counted("*.jpg");
    // Each entry breaks off in a different part of the format. With the head at 68 bytes, 70 stops
    // two bytes into the name's length, and 68 + 4 + 3 stops after three of the name's five
    // characters.
    const std::string shortFiles[] = {
        "",
        whole.substr(0, 67),                                   // inside the head
        whole.substr(0, 70),                                   // inside a length
        whole.substr(0, 68 + 4 + 3),                           // inside the name
        HandMadeHead() + kStrings.substr(0, kStrings.size() - 1),  // inside the date format
        HandMadeHead() + Le(0xFFFFFFFF, 4),                    // a length beyond the end
        whole + "\x01\x00",                                    // inside a filter's length
        HandMadeHead() + kStrings + Le(10, 4) + "short",       // inside a filter
    };
    TempDir tmp;
    OptionsSet set;
    set.Name = "kept";
    set.Filters = {"*.keep"};
    set.Options.Columns = 9;
    // The same set goes through every attempt, so a value left behind by a half-finished load
    // would show in the checks after it.
    for (const std::string& bytes : shortFiles) {
        const std::string path = tmp.write("short.bxs", bytes);
        try {
            LoadOptionsSet(set, path);
            ADD_FAILURE() << "accepted " << bytes.size() << " bytes";
        } catch (const BrxError& e) {
            // The message has to name the file that was refused.
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
        EXPECT_EQ(set.Name, "kept");
        EXPECT_EQ(set.Filters, std::vector<std::string>{"*.keep"});
        EXPECT_EQ(set.Options.Columns, 9);
    }
    // A path that cannot be read as a file raises the same error type as a damaged one, so callers
    // need to catch only BrxError.
    EXPECT_THROW(LoadOptionsSet(set, tmp.file("missing.bxs")), BrxError);
    EXPECT_THROW(LoadOptionsSet(set, tmp.mkdir("folder.bxs")), BrxError);
    EXPECT_EQ(set.Name, "kept");
}

TEST(OptionsFile, AFilePastTheSaneSizeIsRefusedAndChangesNothing) {
    TempDir tmp;
    OptionsSet big;
    // One filter of exactly the limit is enough: the head, the five empty strings and the filter's
    // own length add 92 bytes, which takes the file over. Encoding itself does not refuse the
    // size; loading does.
    big.Filters.assign(1, std::string(kMaxOptionsSetBytes, 'x'));
    const std::string path = tmp.write("big.bxs", EncodeOptionsSet(big));
    OptionsSet set;
    set.Name = "kept";
    try {
        LoadOptionsSet(set, path);
        ADD_FAILURE() << "accepted";
    } catch (const BrxError& e) {
        EXPECT_NE(std::string(e.what()).find("larger than 1 MiB"), std::string::npos) << e.what();
    }
    EXPECT_EQ(set.Name, "kept");
}

// The 68 bytes of the head and five lengths of four bytes, with nothing stored for the absent
// filters.
TEST(OptionsFile, AnEmptySetIsEightyEightBytes) {
    OptionsSet set;
    set.Options = DefaultOptionsRecord();
    const std::string bytes = EncodeOptionsSet(set);
    ASSERT_EQ(bytes.size(), 88u);
    EXPECT_EQ(bytes.substr(68), std::string(20, '\0'));
    // First-start head: Digits, Step and Start 1, "Leave files", all else zero.
    const std::string head = Le(0, 4) + Le(0, 1) + Le(1, 1) + Le(1, 2) + Le(1, 4) + Le(1, 1) + std::string(55, '\0');
    // The fields up to Transport take 13 bytes, and 55 zeros fill the head up to 68.
    EXPECT_EQ(bytes.substr(0, 68), head);
}

TEST(OptionsFile, AWriteErrorIsReported) {
    TempDir tmp;
    // Saving does not create missing folders; it throws.
    EXPECT_THROW(SaveOptionsSet(OptionsSet{}, tmp.file("no/such/folder/set.bxs")), BrxError);
}

// A save that fails part way leaves the set saved before whole.
TEST(OptionsFile, AFailingSaveLeavesTheEarlierFileWhole) {
    TempDir tmp;
    OptionsSet set;
    set.Options = DefaultOptionsRecord();
    // The 300 filters take 4390 bytes with their lengths, well beyond the limit of 1024 set below,
    // so the second save has to break off in the middle.
    for (int i = 0; i < 300; ++i) set.Filters.push_back("*.filter" + std::to_string(i));
    const std::string file = tmp.file("set.bxs");
    SaveOptionsSet(set, file);
    const std::string saved = test::ReadWholeFile(file);
    ASSERT_GT(saved.size(), 2048u);
    // Makes the new content differ from the saved one, so that a file overwritten even in part
    // would fail the last comparison.
    set.Name = "changed";
    EXPECT_TRUE(test::ThrowsUnderFileSizeLimit(1024, [&] { SaveOptionsSet(set, file); }));
    EXPECT_EQ(test::ReadWholeFile(file), saved);
}

}  // namespace
}  // namespace brx
