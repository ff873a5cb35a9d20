// Records the preview leaves alone with a reason, because no file can be given their new
// path (too long a name or path, a folder that is missing or takes no new names, a name
// composed past any file name), and busy entries whose file has changed since it was added.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/compose/compose.h"
#include "engine/renaming/renaming.h"
#include "tests/engine/engine_fixture.h"

namespace brx::test {
namespace {

enum class Plan { LongName, LongPath, MissingFolder, FolderIsAFile, ReadOnlyFolder, ComposedPastAnyName };

struct RefusalCase {
    const char* what;
    Plan plan;  // what is done to the list ("a.txt") and the options set
    const char* reason;  // a piece of the record's reason
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

// A folder under base whose path is longer than PATH_MAX, made one level at a time.
std::string DeepFolder(const std::string& base) {
    const std::string level(250, 'd');
    std::string path = base;
    int fd = open(base.c_str(), O_RDONLY | O_DIRECTORY);
    while (path.size() < PATH_MAX) {
        EXPECT_EQ(mkdirat(fd, level.c_str(), 0700), 0);
        const int next = openat(fd, level.c_str(), O_RDONLY | O_DIRECTORY);
        close(fd);
        fd = next;
        path += "/" + level;
    }
    close(fd);
    return path;
}

class PreviewRefusals : public EngineTest, public testing::WithParamInterface<RefusalCase> {
protected:
    void MoveTo(const std::string& folder) {
        options.Options.Transport = tpMove;
        options.Path = folder + "/";
    }
    void PlanFor(Plan plan) {
        switch (plan) {
            case Plan::LongName: NameAll(std::string(252, 'n')); break;  // + ".txt": 256 bytes
            case Plan::LongPath: MoveTo(DeepFolder(dir.path())); break;
            case Plan::MissingFolder: MoveTo(dir.file("nowhere")); break;
            case Plan::FolderIsAFile: MoveTo(dir.write("plain", "")); break;
            case Plan::ReadOnlyFolder:
                MoveTo(dir.mkdir("ro"));
                fs.FailCall(FaultyFileSystem::Op::CheckFolder, 1, EROFS);
                break;
            case Plan::ComposedPastAnyName:
                // 2000 copies of "a", then 21 date codes of 300 bytes each.
                options.Set(rfAdvanced, true);
                NameAll(std::string(2000, '*') + std::string(21, '|'));
                options.DateString = std::string(300, 'x');
                break;
        }
    }
};

TEST_P(PreviewRefusals, RecordIsLeftAloneWithItsReason) {
    const RefusalCase& c = GetParam();
    Add("a.txt");
    PlanFor(c.plan);
    Preview();
    ASSERT_EQ(prevFiles.Count(), 1u);
    const TBrxPrevFile& record = prevFiles.Items(0);
    EXPECT_TRUE(record.Busy);
    EXPECT_FALSE(record.Conflict);
    EXPECT_NE(record.Reason.find(c.reason), std::string::npos) << record.Reason;
    EXPECT_LT(record.Reason.size(), 400u);  // the reason never quotes an endless name

    // The renaming leaves the file where it is and says why; nothing is asked.
    const RenameSummary s = ExecuteRenaming(files, options, prevFiles, fs, ui);
    EXPECT_EQ(ReadWholeFile(dir.file("a.txt")), "a.txt");
    ASSERT_EQ(s.NotDone.size(), 1u);
    EXPECT_EQ(s.NotDone[0].Reason, record.Reason);
    EXPECT_TRUE(ui.questions.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewRefusals,
    testing::Values(RefusalCase{"NameLongerThanTheFolderTakes", Plan::LongName, "bytes long; its directory takes at most 255"},
                    RefusalCase{"PathPastPathMax", Plan::LongPath, "at most 4095 are possible"},
                    RefusalCase{"MissingTargetFolder", Plan::MissingFolder, "does not exist"},
                    RefusalCase{"TargetIsAFile", Plan::FolderIsAFile, "does not exist"},
                    RefusalCase{"ReadOnlyTargetFolder", Plan::ReadOnlyFolder, "Read-only file system"},
                    RefusalCase{"NameComposedPastAnyFileName", Plan::ComposedPastAnyName, "longer than 4096 bytes"}),
    [](const testing::TestParamInfo<RefusalCase>& p) { return std::string(p.param.what); });

// A busy entry whose file has gone or is no regular file any more fails its re-open: busy.
TEST_F(PreviewRefusals, BusyEntryWhoseFileChangedStaysBusy) {
    for (const char* name : {"gone.txt", "folder.txt", "fifo.txt"}) {
        Add(name);
        files.Items(files.Count() - 1).Busy = true;
    }
    std::filesystem::remove(dir.file("gone.txt"));
    std::filesystem::remove(dir.file("folder.txt"));
    dir.mkdir("folder.txt");
    std::filesystem::remove(dir.file("fifo.txt"));
    ASSERT_EQ(mkfifo(dir.file("fifo.txt").c_str(), 0600), 0);
    Preview();
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(prevFiles.Items(i).Busy) << i;
    EXPECT_EQ(ui.messages.size(), 3u);
}

}  // namespace
}  // namespace brx::test
