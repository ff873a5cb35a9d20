// The TSV outputs over more records than one block, in process: every line is the one a
// record-by-record loop writes, whichever thread formatted it.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "cli/list_output.h"
#include "cli/preview_output.h"
#include "cli/text_format.h"

namespace brx::cli {
namespace {

// FILETIME counts in ticks, so the offsets below are multiples of this.
constexpr FILETIME kSecond = kFileTimeTicksPerSecond;
constexpr FILETIME k2001 = 0x01C0737B7DEAC000ULL;  // 2001-01-01 00:00:00

// Times that repeat, change within one second, change from line to line, and lie beyond
// the calendar.
FILETIME CreatedOf(std::size_t i) { return k2001 + (i / 4) * kSecond + (i % 4) * (kSecond / 4); }
// One day per entry, so the date changes on every line; 3000 entries run from 2001 into 2009 and
// pass the leap days of 2004 and 2008.
FILETIME AccessedOf(std::size_t i) { return k2001 + i * 86'400 * kSecond; }
// Every tenth entry, from 9 on, gets a value just below the largest one, each a different one,
// between neighbours with an ordinary date.
FILETIME WrittenOf(std::size_t i) { return i % 10 == 9 ? ~FILETIME{0} - i : k2001; }

// Formats all four columns anew for each record and keeps nothing from the one before, which makes
// it the measure for the outputs. It begins with a tab and leaves the line end to the caller.
std::string StraightStamps(std::uint32_t attributes, FILETIME created, FILETIME accessed, FILETIME written) {
    return "\t" + FormatAttributes(attributes) + "\t" + FormatUtcTime(created) + "\t" + FormatUtcTime(accessed) +
           "\t" + FormatUtcTime(written);
}

// The list is filled first, because the preview records are made from its entries and refer to
// them by index.
class TsvOutput : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < kEntries; ++i) {
            // Folders that change now and then; names with bytes to escape near each block's end.
            const std::string dir = i < 1000 ? "/a\\b" : i < 2000 ? "/" : "/c\td";
            // The bytes to escape go to the last two and first two entries of each run of 512, for
            // example 510 to 513.
            const std::string base = "f" + std::to_string(i) + (i % 512 >= 510 || i % 512 < 2 ? "\n\r\t\\" : "");
            // The sizes reach about three billion, more than a signed 32-bit number holds.
            files.Add(i % 7 == 0, dir, base, i % 3 ? "jpg" : "", i * 1'000'003, static_cast<std::uint32_t>(i % 40),
                      CreatedOf(i), AccessedOf(i), WrittenOf(i));
        }
        for (std::size_t p = 0; p < kEntries; ++p) {
            // Record 0 belongs to entry 2999, so a writer that took the position for the index
            // would be caught.
            const TBrxFile& entry = files.Items(kEntries - 1 - p);  // in another order than the list
            TBrxPrevFile record;
            record.Index = static_cast<std::int32_t>(kEntries - 1 - p);
            record.Dir = p % 600 < 300 ? entry.Dir : SharedText("/new\\place");
            record.BaseName = std::string(entry.BaseName) + "_n";
            record.Extension = entry.Extension;
            record.Conflict = p % 5 == 0;
            record.Busy = p % 6 == 0;
            // Flipping one bit makes the attributes differ from the entry's, so the preview must
            // print its own.
            record.Attributes = entry.Attributes ^ 1;
            // The three times change columns and follow p, not the entry, so values taken from the
            // list would not match.
            record.Created = WrittenOf(p);
            record.Accessed = CreatedOf(p);
            record.Written = AccessedOf(p);
            preview.AddCopy(record);
        }
    }

    // Five runs of 512 and a rest of 440.
    static constexpr std::size_t kEntries = 3000;
    TBrxFiles files;
    TBrxPrevFiles preview;
};

// The old path comes from the list through Index, the rest of the line from the record itself.
TEST_F(TsvOutput, PreviewLinesAreTheRecordByRecordOnes) {
    std::string expected = "index\told\tnew\tconflict\tbusy\tattrib\tcreated\taccessed\twritten\n";
    for (std::size_t p = 0; p < preview.Count(); ++p) {
        const TBrxPrevFile& r = preview.Items(p);
        const TBrxFile& entry = files.Items(static_cast<std::size_t>(r.Index));
        expected += std::to_string(r.Index) + "\t" + EscapeField(entry.FullPath()) + "\t" + EscapeField(r.NewPath()) +
                    "\t" + (r.Conflict ? "1" : "0") + "\t" + (r.Busy ? "1" : "0") +
                    StraightStamps(r.Attributes, r.Created, r.Accessed, r.Written) + "\n";
    }
    std::ostringstream out;
    WritePreviewTsv(out, files, preview);
    EXPECT_EQ(out.str(), expected);
}

// Here the index column is simply the position in the list.
TEST_F(TsvOutput, ListLinesAreTheEntryByEntryOnes) {
    std::string expected = "index\tpath\tbusy\tsize\tattrib\tcreated\taccessed\twritten\n";
    for (std::size_t i = 0; i < files.Count(); ++i) {
        const TBrxFile& f = files.Items(i);
        expected += std::to_string(i) + "\t" + EscapeField(f.FullPath()) + "\t" + (f.Busy ? "1" : "0") + "\t" +
                    std::to_string(f.Size) + StraightStamps(f.Attributes, f.Created, f.Accessed, f.Written) + "\n";
    }
    std::ostringstream out;
    WriteListTsv(out, files);
    EXPECT_EQ(out.str(), expected);
}

}  // namespace
}  // namespace brx::cli
