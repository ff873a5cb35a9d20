#include "filelist/add_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/file_attributes.h"
#include "tests/support/temp_dir.h"

namespace brx {
namespace {

using test::TempDir;

TEST(AddFile, TakesTheSnapshotOfARegularFile) {
    TempDir tmp;
    const std::string path = tmp.write("Pictures/Venice.JPG", "12345");
    TBrxFiles files;
    ASSERT_TRUE(AddFile(files, path));
    ASSERT_EQ(files.Count(), 1u);
    const TBrxFile& f = files.Items(0);
    EXPECT_FALSE(f.Busy);
    EXPECT_EQ(f.Dir, tmp.file("Pictures"));  // the case is kept
    EXPECT_EQ(f.BaseName, "Venice");
    EXPECT_EQ(f.Extension, "JPG");
    EXPECT_EQ(f.Size, 5u);
    EXPECT_TRUE(f.Attributes & FILE_ATTRIBUTE_ARCHIVE);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(f.Written, FileTimeFromTimespec(st.st_mtim));
    EXPECT_EQ(f.Accessed, FileTimeFromTimespec(st.st_atim));
    EXPECT_NE(f.Created, 0u);
    EXPECT_EQ(f.FullPath(), path);
}

TEST(AddFile, KeepsAllSixtyFourBitsOfTheSize) {
    TempDir tmp;
    const std::string path = tmp.write("big.bin");
    const std::uint64_t size = (std::uint64_t{1} << 32) + 7;
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(size)), 0);  // sparse: costs no space
    TBrxFiles files;
    ASSERT_TRUE(AddFile(files, path));
    EXPECT_EQ(files.Items(0).Size, size);
}

TEST(AddFile, ALockedFileBecomesABusyEntryWithZeros) {
    TempDir tmp;
    const std::string path = tmp.write("locked.txt", "data");
    const int holder = open(path.c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    TBrxFiles files;
    EXPECT_TRUE(AddFile(files, path));
    close(holder);
    ASSERT_EQ(files.Count(), 1u);
    const TBrxFile& f = files.Items(0);
    EXPECT_TRUE(f.Busy);
    EXPECT_EQ(f.BaseName, "locked");
    EXPECT_EQ(f.Size + f.Attributes + f.Created + f.Accessed + f.Written, 0u);
}

TEST(AddFile, AddsNothingForWhatIsNoRegularFile) {
    TempDir tmp;
    tmp.mkdir("folder");
    const std::string fifo = tmp.file("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // opening it would block: it must not be opened
    ASSERT_EQ(symlink("nowhere", tmp.file("dangling").c_str()), 0);
    tmp.write("plain.txt");
    const std::string paths[] = {tmp.file("folder"), tmp.file("folder/"), fifo,
                                 tmp.file("dangling"), tmp.file("missing.txt"),
                                 tmp.file("plain.txt/"), "plain.txt", "", "/dev/null"};
    TBrxFiles files;
    for (const std::string& p : paths) EXPECT_FALSE(AddFile(files, p)) << p;
    EXPECT_EQ(files.Count(), 0u);
}

TEST(AddFile, AddsTheSamePathTwice) {
    TempDir tmp;
    const std::string path = tmp.write("twice.txt");
    TBrxFiles files;
    AddFile(files, path);
    AddFile(files, path);
    ASSERT_EQ(files.Count(), 2u);
    EXPECT_EQ(files.Items(0).FullPath(), files.Items(1).FullPath());
}

}  // namespace
}  // namespace brx
