/*
 * Checks how paths are cut at their slashes: one table drives both SplitAtLastSlash and FolderOf,
 * and single checks cover trailing slashes and file names.
 */
#include "base/path_split.h"

#include <gtest/gtest.h>

namespace brx {
namespace {

TEST(PathSplit, Table) {
    struct Case {
        const char* path;
        bool hasFolder;
        const char* folder;
        const char* name;
        const char* folderOf;
    };
    const Case cases[] = {
        {"/home/a.txt", true, "/home", "a.txt", "/home"},
        {"/a.txt", true, "/", "a.txt", "/"},
        {"a.txt", false, "", "a.txt", "/"},
        {"rel/a", true, "rel", "a", "rel"},
        {"/home/dir/", true, "/home/dir", "", "/home/dir"},
        {"/a//b", true, "/a/", "b", "/a/"},
        {"/", true, "/", "", "/"},
        {"", false, "", "", "/"},
    };
    for (const Case& c : cases) {
        // The two differ when there is no slash: a.txt splits into no folder and an empty text,
        // yet FolderOf gives /. One slash is cut off, so /a//b keeps /a/.
        const PathSplit split = SplitAtLastSlash(c.path);
        EXPECT_EQ(split.hasFolder, c.hasFolder) << c.path;
        EXPECT_EQ(split.folder, c.folder) << c.path;
        EXPECT_EQ(split.name, c.name) << c.path;
        EXPECT_EQ(FolderOf(c.path), c.folderOf) << c.path;
    }
}

TEST(PathSplit, TrailingSlashesAndFileName) {
    EXPECT_EQ(WithoutTrailingSlashes("/a/b//"), "/a/b");
    EXPECT_EQ(WithoutTrailingSlashes("///"), "/");
    EXPECT_EQ(WithoutTrailingSlashes("a"), "a");
    // Trailing slashes do not count here: /a/.hidden/ gives .hidden, where a split at the last
    // slash leaves an empty name.
    EXPECT_EQ(FileNameOf("/a/.hidden/"), ".hidden");
    EXPECT_EQ(FileNameOf("name"), "name");
    EXPECT_EQ(FileNameOf("/"), "");
}

}  // namespace
}  // namespace brx
