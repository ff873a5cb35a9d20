#include "platform/open_folder.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_probe.h"
#include "platform/folder_reader_test_hook.h"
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
    // Also as a file system lists that gives no entry types: each is found by a stat then.
    for (const bool withoutTypes : {false, true}) {
        SCOPED_TRACE(withoutTypes ? "listed without types" : "listed with types");
        test_hooks::SetListingWithoutTypes(withoutTypes);
        FolderNames names;
        const bool loaded = names.Load(tmp.path());
        test_hooks::SetListingWithoutTypes(false);
        if (!loaded) GTEST_SKIP() << "a file system that may ignore letter case";
        for (const char* name : {"a.jpg", "B.JPG", "noext", "sub", "to-sub", "dangling", "A.jpg", "b.jpg", "a.jp", ".",
                                 "..", "missing", ""}) {
            EXPECT_EQ(names.Contains(name), FileExists(tmp.file(name))) << name;
        }
        EXPECT_EQ(names.Count(), 5u);
        const std::optional<FileIdentity> found = names.Find("a.jpg");
        ASSERT_TRUE(found);
        EXPECT_TRUE(!found->Known() || *found == IdentifyFile(tmp.file("a.jpg")));
    }
}

// Which file a listed name is, where the listing tells, is what IdentifyFile finds for it.
TEST(FolderNames, IdentifyWhatIdentifyFileIdentifies) {
    TempDir tmp;
    tmp.write("a");
    tmp.write("other");
    ASSERT_EQ(link(tmp.file("a").c_str(), tmp.file("hard").c_str()), 0);
    ASSERT_EQ(symlink("a", tmp.file("soft").c_str()), 0);  // the link itself, not what it names
    FolderNames names;
    if (!names.Load(tmp.path())) GTEST_SKIP() << "a file system that may ignore letter case";
    for (const char* name : {"a", "other", "hard", "soft"}) {
        const std::optional<FileIdentity> found = names.Find(name);
        ASSERT_TRUE(found) << name;
        EXPECT_TRUE(!found->Known() || *found == IdentifyFile(tmp.file(name))) << name;
    }
    EXPECT_FALSE(names.Find("missing"));
}

// A file mounted on a name shows the inode beneath it in the listing, so the listing tells
// no identities then. Tried in a mount namespace of a child's own, where mounting is allowed.
TEST(FolderNames, ANameWithAFileMountedOnItHasNoListedIdentity) {
    TempDir tmp;
    tmp.write("dir/beneath");
    tmp.write("dir/plain");
    tmp.write("mounted");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(tmp.file("mounted").c_str(), tmp.file("dir/beneath").c_str(), nullptr, MS_BIND, nullptr) != 0)
            _exit(77);
        FolderNames names;
        if (!names.Load(tmp.file("dir"))) _exit(77);
        const std::optional<FileIdentity> beneath = names.Find("beneath"), plain = names.Find("plain");
        const bool right = beneath && plain && (!beneath->Known() || *beneath == IdentifyFile(tmp.file("dir/beneath"))) &&
                           (!plain->Known() || *plain == IdentifyFile(tmp.file("dir/plain")));
        _exit(right ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace of its own can be made here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Many batches of the listing, names up to the longest allowed among them.
TEST(FolderNames, ManyNamesAndAFolderThatCannotBeListed) {
    TempDir tmp;
    const auto nameOf = [](int i) {
        const std::string name = "f" + std::to_string(i);
        return i % 5 ? name : name + std::string(255 - name.size(), 'x');
    };
    for (int i = 0; i < 3000; ++i) tmp.write(nameOf(i));
    FolderNames names;
    if (!names.Load(tmp.path())) GTEST_SKIP() << "a file system that may ignore letter case";
    EXPECT_EQ(names.Count(), 3000u);
    for (int i = 0; i < 3000; ++i) {
        const std::optional<FileIdentity> found = names.Find(nameOf(i));
        ASSERT_TRUE(found) << i;
        ASSERT_TRUE(!found->Known() || *found == IdentifyFile(tmp.file(nameOf(i)))) << i;
    }
    EXPECT_FALSE(names.Contains("f3000"));
    EXPECT_FALSE(names.Contains(nameOf(5).substr(0, 254)));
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
