#include "platform/atomic_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <filesystem>
#include <unistd.h>

#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace brx {
namespace {

using test::ReadWholeFile;
using test::TempDir;

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// A saved document replaces the file it names as a whole and keeps what the user set on it:
// its permission bits, a link to it; a new one gets the bits any new file gets.
TEST(SaveDocument, ReplacesTheFileKeepingItsModeAndLinks) {
    TempDir tmp;
    const std::string privateList = tmp.write("private.bxl", "old");
    chmod(privateList.c_str(), 0600);
    ASSERT_TRUE(SaveDocument(privateList, "new"));
    EXPECT_EQ(ReadWholeFile(privateList), "new");
    EXPECT_EQ(ModeOf(privateList) & 07777, 0600u);

    const std::string real = tmp.write("dotfiles/set.bxs", "old");
    chmod(real.c_str(), 0640);
    const std::string link = tmp.file("set.bxs");
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    ASSERT_TRUE(SaveDocument(link, "through the link"));
    EXPECT_TRUE(S_ISLNK(ModeOf(link)));
    EXPECT_EQ(ReadWholeFile(real), "through the link");
    EXPECT_EQ(ModeOf(real) & 07777, 0640u);

    const mode_t old = umask(027);
    const OpResult saved = SaveDocument(tmp.file("new.bxl"), "fresh");
    umask(old);
    ASSERT_TRUE(saved);
    EXPECT_EQ(ModeOf(tmp.file("new.bxl")) & 07777, 0640u);

    // Saved by root, another user's document stays theirs.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(privateList.c_str(), test::kStrangerUid, test::kStrangerUid), 0);
        ASSERT_TRUE(SaveDocument(privateList, "newer"));
        struct stat st {};
        ASSERT_EQ(stat(privateList.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, test::kStrangerUid);
        EXPECT_EQ(st.st_gid, test::kStrangerUid);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }

    EXPECT_FALSE(SaveDocument(tmp.file("missing folder/new.bxl"), "x"));
    EXPECT_FALSE(std::filesystem::exists(tmp.file("missing folder")));
}

// Something there that is no regular file is written into, never replaced by a file: saving
// to /dev/null, even as root, leaves the device in place.
TEST(SaveDocument, ADeviceIsWrittenIntoNotReplaced) {
    struct stat before {};
    ASSERT_EQ(stat("/dev/null", &before), 0);
    ASSERT_TRUE(S_ISCHR(before.st_mode));
    EXPECT_TRUE(SaveDocument("/dev/null", "discarded"));
    struct stat after {};
    ASSERT_EQ(stat("/dev/null", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

}  // namespace
}  // namespace brx
