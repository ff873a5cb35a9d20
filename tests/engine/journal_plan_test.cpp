// The plan of a journaled run over more records than one block: each planned step once, in
// the records' order, with what the plan leaves out left out.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/run_journal.h"
#include "platform/whole_file.h"
#include "tests/support/temp_dir.h"

namespace brx {
namespace {

std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) out += c == '\\' ? "\\\\" : c == '\t' ? "\\t" : c == '\n' ? "\\n" : std::string(1, c);
    return out;
}

TEST(JournalPlan, PlansEveryStepOnceInTheRecordsOrder) {
    constexpr std::size_t kEntries = 3000;
    TBrxFiles files;
    TBrxPrevFiles records;
    for (std::size_t i = 0; i < kEntries; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%04zu", i);
        files.Add(false, i % 2 ? "/d\\ir" : "/", std::string(name) + (i % 13 ? "" : "\tx"), i % 3 ? "txt" : "", 0, 0,
                  0, 0, 0);
    }
    std::string expected;
    std::size_t planned = 0;
    std::string firstFolder;
    // Records in another order than the entries, some left out of the plan.
    for (std::size_t p = 0; p < kEntries + 1; ++p) {
        TBrxPrevFile record;
        const std::size_t index = (p * 7) % kEntries;
        record.Index = p == 1500 ? static_cast<std::int32_t>(kEntries) : static_cast<std::int32_t>(index);
        const TBrxFile& entry = files.Items(index);
        record.Dir = p % 5 == 0 ? SharedText("/new\nplace") : entry.Dir;
        record.BaseName = p % 17 == 0 ? entry.BaseName : CompactText("g" + std::to_string(p));
        record.Extension = entry.Extension;
        if (p % 101 == 0) record.Reason = "not to be renamed";
        records.AddCopy(record);
        const bool unchanged = record.Dir == entry.Dir && p % 17 == 0;
        if (p == 1500 || unchanged || p % 101 == 0) continue;
        expected +=
            "P\t" + std::to_string(p) + "\t" + Escaped(entry.FullPath()) + "\t" + Escaped(record.NewPath()) + "\t1\n";
        if (planned++ == 0) firstFolder = entry.Dir;
    }
    const test::TempDir folder;
    std::string why;
    const std::unique_ptr<RunJournal> journal = RunJournal::Begin(folder.path(), "run", why);
    ASSERT_TRUE(journal) << why;
    journal->Plan(files, records, {.Copy = true});
    std::string text;
    ASSERT_TRUE(ReadWholeFile(journal->Path(), text));
    const std::size_t header = text.find('\n') + 1;
    // The folder of the first planned step, and their number.
    expected += "D\t" + Escaped(firstFolder) + "\t" + std::to_string(planned) + "\n";
    EXPECT_EQ(text.substr(header), expected);
    EXPECT_GT(planned, 2000u);
}

}  // namespace
}  // namespace brx
