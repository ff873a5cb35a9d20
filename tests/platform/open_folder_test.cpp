#include "platform/open_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_probe.h"
#include "tests/support/temp_dir.h"

namespace brx {
namespace {

using test::TempDir;

// What one listing finds is what FileExists finds name by name.
TEST(FolderNames, FindWhatFileExistsFinds) {
    TempDir tmp;
    tmp.write("a.jpg");
    tmp.write("B.JPG");
    tmp.write("noext");
    tmp.mkdir("sub");
    ASSERT_EQ(symlink("sub", tmp.file("to-sub").c_str()), 0);        // a link to a folder counts
    ASSERT_EQ(symlink("missing", tmp.file("dangling").c_str()), 0);  // so does a dangling one
    FolderNames names;
    if (!names.Load(tmp.path())) GTEST_SKIP() << "a file system that may ignore letter case";
    for (const char* name : {"a.jpg", "B.JPG", "noext", "sub", "to-sub", "dangling", "A.jpg", "b.jpg", "a.jp", ".",
                             "..", "missing", ""}) {
        EXPECT_EQ(names.Contains(name), FileExists(tmp.file(name))) << name;
    }
    EXPECT_EQ(names.Count(), 5u);
}

TEST(FolderNames, ManyNamesAndAFolderThatCannotBeListed) {
    TempDir tmp;
    for (int i = 0; i < 3000; ++i) tmp.write("f" + std::to_string(i));
    FolderNames names;
    if (!names.Load(tmp.path())) GTEST_SKIP() << "a file system that may ignore letter case";
    EXPECT_EQ(names.Count(), 3000u);
    for (int i = 0; i < 3000; i += 7) ASSERT_TRUE(names.Contains("f" + std::to_string(i))) << i;
    EXPECT_FALSE(names.Contains("f3000"));
    EXPECT_FALSE(names.Load(tmp.file("missing")));
    EXPECT_FALSE(names.Contains("f1"));  // a failed load leaves nothing behind
}

TEST(OpenFolder, RenamesWithinTheFolderAndNeverReplaces) {
    TempDir tmp;
    tmp.write("a", "A");
    tmp.write("b", "B");
    const OpenFolder folder(tmp.path());
    ASSERT_TRUE(folder.IsOpen());
    EXPECT_TRUE(folder.RenameNoReplace("a", "c"));
    EXPECT_FALSE(FileExists(tmp.file("a")));
    EXPECT_FALSE(folder.RenameNoReplace("c", "b"));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(test::ReadWholeFile(tmp.file("b")), "B");
    EXPECT_EQ(test::ReadWholeFile(tmp.file("c")), "A");
    const OpenFolder missing(tmp.file("missing"));
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(missing.RenameNoReplace("c", "d"));
}

}  // namespace
}  // namespace brx
