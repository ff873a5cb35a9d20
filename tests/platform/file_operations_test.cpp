#include "platform/file_operations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace brx {
namespace {

using test::ReadWholeFile;
using test::ScopedEnv;
using test::TempDir;

// A temporary folder on another file system than TempDir's, or null when there is none.
std::unique_ptr<TempDir> TempDirOnOtherDevice(const TempDir& reference) {
    struct stat here {}, shm {};
    if (stat(reference.path().c_str(), &here) != 0 || stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev)
        return nullptr;
    const ScopedEnv tmpdir("TMPDIR", "/dev/shm");
    return std::make_unique<TempDir>();
}

struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st;
}

void SetTimes(const std::string& path) {
    const timespec times[2] = {{1'200'000'000, 111'111'100}, {1'300'000'000, 222'222'200}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

void ExpectSameModeAndTimes(const struct stat& a, const struct stat& b) {
    EXPECT_EQ(a.st_mode & 07777, b.st_mode & 07777);
    EXPECT_EQ(a.st_mtim.tv_sec, b.st_mtim.tv_sec);
    EXPECT_EQ(a.st_mtim.tv_nsec, b.st_mtim.tv_nsec);
    EXPECT_EQ(a.st_atim.tv_sec, b.st_atim.tv_sec);
    EXPECT_EQ(a.st_atim.tv_nsec, b.st_atim.tv_nsec);
}

TEST(MoveFileNoReplace, RenamesWhenTheNameIsFree) {
    TempDir dir;
    const std::string from = dir.write("readme.txt", "text");
    ASSERT_TRUE(MoveFileNoReplace(from, dir.file("README.TXT")));
    EXPECT_EQ(access(from.c_str(), F_OK), -1);
    EXPECT_EQ(ReadWholeFile(dir.file("README.TXT")), "text");
}

TEST(MoveFileNoReplace, NeverReplacesWhatIsThere) {
    TempDir dir;
    dir.write("taken.txt", "old");
    dir.mkdir("folder");
    ASSERT_EQ(symlink("nowhere", dir.file("dangling").c_str()), 0);
    for (const char* target : {"taken.txt", "folder", "dangling"}) {
        SCOPED_TRACE(target);
        const std::string from = dir.write("new.txt", "new");
        const OpResult r = MoveFileNoReplace(from, dir.file(target));
        EXPECT_FALSE(r);
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(ReadWholeFile(from), "new");
    }
    EXPECT_EQ(ReadWholeFile(dir.file("taken.txt")), "old");
    EXPECT_TRUE(S_ISLNK(StatOf(dir.file("dangling")).st_mode));
}

TEST(MoveFileNoReplace, MissingSourceFails) {
    TempDir dir;
    EXPECT_FALSE(MoveFileNoReplace(dir.file("missing"), dir.file("other")));
    EXPECT_EQ(access(dir.file("other").c_str(), F_OK), -1);
}

TEST(MoveFileNoReplace, AcrossFileSystemsKeepsContentModeAndTimes) {
    TempDir dir;
    const auto other = TempDirOnOtherDevice(dir);
    if (!other) GTEST_SKIP() << "no second file system";
    const std::string from = other->write("photo.jpg", std::string(3 << 20, 'p'));
    ASSERT_EQ(chmod(from.c_str(), 0640), 0);
    SetTimes(from);
    const struct stat before = StatOf(from);
    const std::string to = dir.file("photo.jpg");
    ASSERT_TRUE(MoveFileNoReplace(from, to));
    EXPECT_EQ(access(from.c_str(), F_OK), -1);
    ExpectSameModeAndTimes(StatOf(to), before);  // before reading it changes the access time
    EXPECT_EQ(ReadWholeFile(to), std::string(3 << 20, 'p'));
}

TEST(MoveFileNoReplace, AcrossFileSystemsNeverReplaces) {
    TempDir dir;
    const auto other = TempDirOnOtherDevice(dir);
    if (!other) GTEST_SKIP() << "no second file system";
    const std::string from = other->write("a.txt", "new");
    const std::string to = dir.write("a.txt", "old");
    EXPECT_FALSE(MoveFileNoReplace(from, to));
    EXPECT_EQ(ReadWholeFile(from), "new");
    EXPECT_EQ(ReadWholeFile(to), "old");
}

TEST(CopyFileNoReplace, KeepsContentModeAndTimes) {
    TempDir dir;
    const std::string from = dir.write("a.bin", std::string(5 << 20, 'x') + "end");
    ASSERT_EQ(chmod(from.c_str(), 0751), 0);
    SetTimes(from);
    const struct stat before = StatOf(from);
    const std::string to = dir.file("b.bin");
    ASSERT_TRUE(CopyFileNoReplace(from, to));
    ExpectSameModeAndTimes(StatOf(to), before);  // before reading it changes the access time
    EXPECT_EQ(ReadWholeFile(to), ReadWholeFile(from));
}

TEST(CopyFileNoReplace, FailsWithoutTouchingAnExistingTarget) {
    TempDir dir;
    const std::string from = dir.write("a.txt", "new");
    const std::string to = dir.write("b.txt", "old");
    EXPECT_FALSE(CopyFileNoReplace(from, to));
    EXPECT_EQ(ReadWholeFile(to), "old");
}

TEST(CopyFileNoReplace, CopiesOnlyRegularFilesAndLeavesNothingBehind) {
    TempDir dir;
    dir.mkdir("folder");
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);  // would hang a blocking open
    for (const char* source : {"folder", "fifo", "missing"}) {
        SCOPED_TRACE(source);
        EXPECT_FALSE(CopyFileNoReplace(dir.file(source), dir.file("copy")));
        EXPECT_EQ(access(dir.file("copy").c_str(), F_OK), -1);
    }
}

TEST(SetFileTimes, SetsAccessAndWriteWithFullPrecision) {
    TempDir dir;
    const std::string path = dir.write("a.txt");
    const timespec accessed{1'234'567'890, 123'456'700}, written{-86'400, 900'000'000};  // one before 1970
    const SetTimesResult r =
        SetFileTimes(path, FileTimeFromTimespec(written), FileTimeFromTimespec(accessed), FileTimeFromTimespec(written), true);
    EXPECT_TRUE(r.times) << r.times.error;
    EXPECT_FALSE(r.createdSet);
    const struct stat st = StatOf(path);
    EXPECT_EQ(st.st_atim.tv_sec, accessed.tv_sec);
    EXPECT_EQ(st.st_atim.tv_nsec, accessed.tv_nsec);
    EXPECT_EQ(st.st_mtim.tv_sec, written.tv_sec);
    EXPECT_EQ(st.st_mtim.tv_nsec, written.tv_nsec);
    EXPECT_FALSE(SetFileTimes(dir.file("missing"), 0, 0, 0, false).times);
}

TEST(TempDirectory, FromTmpdirWithoutFinalSlash) {
    const ScopedEnv tmpdir("TMPDIR");
    struct Case {
        const char* tmpdir;  // null: unset
        const char* expected;
    };
    const Case cases[] = {{"/var/tmp/", "/var/tmp"}, {"/x/y", "/x/y"}, {"", "/tmp"}, {nullptr, "/tmp"}, {"/", "/"}};
    for (const Case& c : cases) {
        tmpdir.Set(c.tmpdir);
        EXPECT_EQ(TempDirectory(), c.expected);
    }
}

}  // namespace
}  // namespace brx
