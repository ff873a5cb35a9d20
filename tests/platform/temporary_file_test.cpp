/*
 * Checks the life of a temporary file: it is made in the TMPDIR folder under a fresh name,
 * readable and writable by its owner alone, and it disappears with the object that made it. When
 * it cannot be made, the object tests false and keeps the errno.
 */
#include "platform/temporary_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/whole_file.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace brx {
namespace {

using test::ScopedEnv;
using test::TempDir;

TEST(TemporaryFile, IsNewPrivateOpenForWritingAndGoesWithItsOwner) {
    TempDir dir;
    // The slash at the end of TMPDIR must not be doubled in the path, since the prefix check below
    // expects exactly one before "names-".
    const ScopedEnv tmpdir("TMPDIR", (dir.path() + "/").c_str());
    std::string path;
    {
        const TemporaryFile first("names-", ".txt");
        const TemporaryFile second("names-", ".txt");
        ASSERT_TRUE(first) << first.ErrorNumber();
        ASSERT_TRUE(second) << second.ErrorNumber();
        path = first.Path();
        EXPECT_NE(path, second.Path());
        EXPECT_EQ(path.rfind(dir.path() + "/names-", 0), 0u) << path;
        EXPECT_EQ(path.substr(path.size() - 4), ".txt");
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_NE(fcntl(first.Fd(), F_GETFD) & FD_CLOEXEC, 0);  // not handed to the editor
        ASSERT_TRUE(WriteAll(first.Fd(), "lines\n", path));
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(path, bytes));
        EXPECT_EQ(bytes, "lines\n");
    }
    // path is a copy made inside the block, so it can still be looked up now that both objects are
    // destroyed.
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}

TEST(TemporaryFile, TellsWhyItCouldNotBeMade) {
    TempDir dir;
    const ScopedEnv tmpdir("TMPDIR", dir.file("missing").c_str());
    const TemporaryFile file("names-", ".txt");
    EXPECT_FALSE(file);
    EXPECT_EQ(file.ErrorNumber(), ENOENT);
}

}  // namespace
}  // namespace brx
