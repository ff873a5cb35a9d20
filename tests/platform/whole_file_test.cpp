/*
 * Tests the owner of a file descriptor and the functions that read or write a whole file, all on
 * real descriptors. Success is judged by comparing bytes, failure by the errno and by the error
 * text, which starts with the step that failed. Standard input is tested by putting other files on
 * descriptor 0 for a moment.
 */
#include "platform/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "platform/unique_fd.h"
#include "tests/support/temp_dir.h"

namespace brx {
namespace {

using test::TempDir;

// F_GETFD changes nothing and fails on a closed descriptor. Numbers are reused, so the answer only
// means something while nothing has been opened since the close.
bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

TEST(UniqueFd, ClosesWhenItsOwnerGoesAndMovesOwnership) {
    int raw = -1;
    {
        UniqueFd first(open("/dev/null", O_RDONLY | O_CLOEXEC));
        ASSERT_TRUE(first);
        raw = first.Get();
        // first has to be empty after this, or both objects would close the same number when the
        // block ends.
        UniqueFd second = std::move(first);
        EXPECT_FALSE(first);
        EXPECT_EQ(second.Get(), raw);
        EXPECT_TRUE(IsOpen(raw));
    }
    EXPECT_FALSE(IsOpen(raw));

    UniqueFd kept(open("/dev/null", O_RDONLY | O_CLOEXEC));
    raw = kept.Get();
    EXPECT_EQ(kept.Close(), 0);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(IsOpen(raw));
    EXPECT_EQ(kept.Close(), 0);  // nothing left to close
}

TEST(WholeFile, WritesAndReadsEveryByte) {
    TempDir dir;
    const std::string path = dir.file("data");
    std::string bytes(300000, '\0');
    // 7 is odd, so i * 7 runs through all 256 byte values before it repeats, zero bytes and
    // newlines among them.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    {
        UniqueFd out(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        ASSERT_TRUE(out);
        ASSERT_TRUE(WriteAll(out.Get(), bytes, path));
        ASSERT_EQ(out.Close(), 0);
    }
    // The old content shows that reading replaces the string and does not append to it.
    std::string read = "left over";
    ASSERT_TRUE(ReadWholeFile(path, read));
    EXPECT_EQ(read, bytes);
}

TEST(WholeFile, FailuresTellTheStepAndTheErrno) {
    TempDir dir;
    std::string bytes;
    const OpResult missing = ReadWholeFile(dir.file("missing"), bytes);
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.errorNumber, ENOENT);
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with "open ".
    EXPECT_EQ(missing.error.rfind("open ", 0), 0u) << missing.error;
    // A folder opens, but cannot be read: it is no empty file.
    const OpResult folder = ReadWholeFile(dir.path(), bytes);
    EXPECT_FALSE(folder);
    EXPECT_EQ(folder.errorNumber, EISDIR);
    EXPECT_EQ(folder.error.rfind("read ", 0), 0u) << folder.error;
    const OpResult closed = WriteAll(-1, "x", "nowhere");
    EXPECT_EQ(closed.errorNumber, EBADF);
}

// Standard input is whatever fd 0 is: a file here, then a folder, which cannot be read.
TEST(WholeFile, ReadsStandardInput) {
    TempDir dir;
    const UniqueFd saved(dup(STDIN_FILENO));
    ASSERT_TRUE(saved);
    const auto readWith = [&](const std::string& path, std::string& bytes) {
        const UniqueFd source(open(path.c_str(), O_RDONLY | O_CLOEXEC));
        EXPECT_TRUE(source) << path;
        // Descriptor 0 now refers to the same open file as source. It is put back before the
        // lambda returns, so a failing check afterwards cannot leave the test program with the
        // wrong standard input.
        dup2(source.Get(), STDIN_FILENO);
        const OpResult result = ReadStandardInput(bytes);
        dup2(saved.Get(), STDIN_FILENO);
        return result;
    };
    std::string bytes;
    ASSERT_TRUE(readWith(dir.write("names", "a\nb\n"), bytes));
    EXPECT_EQ(bytes, "a\nb\n");
    const OpResult folder = readWith(dir.path(), bytes);
    EXPECT_FALSE(folder);
    EXPECT_EQ(folder.error, "read standard input: Is a directory");
}

}  // namespace
}  // namespace brx
