/*
 * Checks that folder operations act on a real directory and do not follow a symbolic link standing
 * in its place. Each test builds a small tree in a TempDir and places links to a separate target
 * folder. It then looks at the target afterwards, or at whether the folder opened, to see that the
 * link was not followed.
 */
#include "platform/held_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/file_probe.h"
#include "tests/support/temp_dir.h"

namespace brx {
namespace {

using test::TempDir;

TEST(HeldFolder, ListsLinksAsNoFoldersAndRemovesTheLinkNotItsTarget) {
    TempDir dir;
    const std::string target = dir.mkdir("target");
    dir.write("target/kept.txt", "x");
    const std::string swept = dir.mkdir("swept");
    dir.write("swept/file.txt", "y");
    dir.mkdir("swept/sub");
    // The target lies outside the swept folder, so a removal that followed the link would show as
    // a missing kept.txt.
    ASSERT_EQ(symlink(target.c_str(), (swept + "/link").c_str()), 0);

    const HeldFolder folder(swept);
    ASSERT_TRUE(folder);
    auto entries = folder.Entries();
    // Directory order is not fixed, so sorting makes the indexes below dependable.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "file.txt");
    EXPECT_FALSE(entries[0].isFolder);
    EXPECT_EQ(entries[1].name, "link");
    EXPECT_FALSE(entries[1].isFolder);
    EXPECT_EQ(entries[2].name, "sub");
    EXPECT_TRUE(entries[2].isFolder);

    EXPECT_TRUE(folder.RemoveEntry("link"));
    EXPECT_FALSE(EntryExists(swept + "/link"));
    EXPECT_TRUE(FileExists(target + "/kept.txt"));
    EXPECT_FALSE(folder.RemoveEntry("sub"));  // a folder is no entry to unlink
    // sub is empty, so rmdir could have removed it; that it remains shows RemoveEntry leaves even
    // empty folders alone.
    EXPECT_TRUE(IsRealDirectory(swept + "/sub"));
}

TEST(HeldFolder, NeverOpensAFolderThroughALink) {
    TempDir dir;
    const std::string target = dir.mkdir("target");
    const std::string link = dir.file("link");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    // The target is an ordinary folder that exists, which leaves the link as the reason for
    // refusal.
    EXPECT_FALSE(HeldFolder(link));
    EXPECT_FALSE(HeldFolder(dir.write("file.txt")));
    EXPECT_FALSE(HeldFolder(dir.file("missing")));
}

TEST(GrantOwnerFullAccess, AddsTheOwnersRightsToARealFolderOnly) {
    TempDir dir;
    const std::string locked = dir.mkdir("locked");
    ASSERT_EQ(chmod(locked.c_str(), 0515), 0);
    GrantOwnerFullAccess(locked);
    struct stat st {};
    ASSERT_EQ(stat(locked.c_str(), &st), 0);
    // Only owner bits are added: 0515 | 0700 is 0715, with group 1 and others 5 kept.
    EXPECT_EQ(st.st_mode & 07777, 0715u);

    const std::string target = dir.mkdir("target");
    ASSERT_EQ(chmod(target.c_str(), 0500), 0);
    const std::string link = dir.file("link");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    // A plain chmod follows links and would turn the target's 0500 into 0700.
    GrantOwnerFullAccess(link);
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0500u);
    ASSERT_EQ(chmod(target.c_str(), 0700), 0);
}

}  // namespace
}  // namespace brx
