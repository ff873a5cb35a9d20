// The plan of a journaled run over more records than one block: each planned step once, in
// the records' order, with what the plan leaves out left out.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/journal/run_journal.h"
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
    std::vector<std::string> folders;  // every folder of an entry or a record planned, in the order met
    const auto name = [&](const std::string& folder) {
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    };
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
        if (p == 1500 || p % 101 == 0) continue;
        name(entry.Dir);
        name(record.Dir);
        if (unchanged) continue;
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
    // Ahead of the plan: the folder of the first planned step and their number, then every
    // folder the run names with its device and inode (none for a folder that is not there).
    std::string head = "D\t" + Escaped(firstFolder) + "\t" + std::to_string(planned) + "\n";
    for (const std::string& f : folders) {
        struct stat st {};
        const bool there = stat(f.c_str(), &st) == 0;
        head += "W\t" + std::to_string(there ? st.st_dev : 0) + "\t" + std::to_string(there ? st.st_ino : 0) + "\t" +
                Escaped(f) + "\n";
    }
    EXPECT_EQ(text.substr(header), head + expected);
    EXPECT_EQ(folders.size(), 3u);
    EXPECT_GT(planned, 2000u);
}

}  // namespace
}  // namespace brx
