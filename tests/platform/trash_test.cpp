/*
 * Checks that MoveToTrash puts a file into the right trash folder and records where it came from.
 * A move leaves a pair under one entry name, the item in files/ and a .trashinfo in info/, and the
 * two must agree. The fixture points the home trash into a temporary folder; files on another file
 * system go to a trash at its top instead, where the test has to tidy up itself. A failed move
 * must leave the file in place and no info behind.
 */
#include "platform/trash.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "tests/support/image_mount.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace brx {
namespace {

using test::ReadWholeFile;
using test::TempDir;
namespace fs = std::filesystem;

// Points the home trash into a temporary folder for the test.
class Trash : public ::testing::Test {
protected:
    // Has to run before any move, since XDG_DATA_HOME is what leads MoveToTrash here. Links in the
    // path are resolved because the info is compared with the resolved path; dir_.path() itself
    // may run through a link.
    void SetUp() override {
        char real[PATH_MAX];
        ASSERT_TRUE(realpath(dir_.path().c_str(), real));
        root_ = real;
        dataHome_.Set(root_ + "/data");
        trash_ = root_ + "/data/Trash";
    }
    std::string Info(const std::string& trashName) const {
        return ReadWholeFile(trash_ + "/info/" + trashName + ".trashinfo");
    }
    // A dot in the pattern does not match a line break, so the path must stand on one line. A
    // failed ASSERT leaves this function before m is read, which holds no groups without a match.
    static void ExpectInfo(const std::string& info, const std::string& path) {
        static const std::regex kForm("\\[Trash Info\\]\nPath=(.*)\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n");
        std::smatch m;
        ASSERT_TRUE(std::regex_match(info, m, kForm)) << info;
        EXPECT_EQ(m[1].str(), path);
    }

    TempDir dir_;
    std::string root_;   // dir_ with symlinks resolved
    std::string trash_;  // the home trash of the test

private:
    test::ScopedEnv dataHome_{"XDG_DATA_HOME"};
};

TEST_F(Trash, MovesTheFileAndWritesItsInfo) {
    dir_.write("docs/a b%.txt", "content");
    ASSERT_TRUE(MoveToTrash(dir_.file("docs/a b%.txt")));
    EXPECT_FALSE(fs::exists(dir_.file("docs/a b%.txt")));
    EXPECT_EQ(ReadWholeFile(trash_ + "/files/a b%.txt"), "content");
    // Only the recorded path is encoded, a space as %20 and a percent sign as %25, while the
    // slashes stay. The entry in files/ keeps its plain name.
    ExpectInfo(Info("a b%.txt"), root_ + "/docs/a%20b%25.txt");
    for (const char* sub : {"", "/files", "/info"}) {
        struct stat st {};
        ASSERT_EQ(stat((trash_ + sub).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << sub;
    }
}

TEST_F(Trash, RelativePathsAreMadeAbsolute) {
    dir_.write("rel.txt", "x");
    const fs::path saved = fs::current_path();
    fs::current_path(dir_.path());
    const OpResult r = MoveToTrash("rel.txt");
    // The working folder belongs to the whole process, so it is put back before the ASSERT can
    // leave the test.
    fs::current_path(saved);
    ASSERT_TRUE(r) << r.error;
    ExpectInfo(Info("rel.txt"), root_ + "/rel.txt");
}

TEST_F(Trash, SameNamesGetNumberedEntries) {
    for (const char* folder : {"one", "two", "three"}) {
        const std::string path = dir_.write(std::string(folder) + "/same.txt", folder);
        ASSERT_TRUE(MoveToTrash(path)) << folder;
    }
    EXPECT_EQ(ReadWholeFile(trash_ + "/files/same.txt"), "one");
    EXPECT_EQ(ReadWholeFile(trash_ + "/files/same.txt.2"), "two");
    EXPECT_EQ(ReadWholeFile(trash_ + "/files/same.txt.3"), "three");
    ExpectInfo(Info("same.txt.2"), root_ + "/two/same.txt");
    ExpectInfo(Info("same.txt.3"), root_ + "/three/same.txt");
}

TEST_F(Trash, ALeftoverInFilesIsNotReplaced) {
    dir_.write("data/Trash/files/x.txt", "leftover");
    ASSERT_TRUE(MoveToTrash(dir_.write("x.txt", "new")));
    EXPECT_EQ(ReadWholeFile(trash_ + "/files/x.txt"), "leftover");
    // The name is free in info/ but taken in files/. An info called x.txt would describe the
    // leftover, so both halves of the new pair have to use the next number.
    EXPECT_FALSE(fs::exists(trash_ + "/info/x.txt.trashinfo"));
    EXPECT_EQ(ReadWholeFile(trash_ + "/files/x.txt.2"), "new");
}

TEST_F(Trash, LongNamesGetShorterEntriesAndKeepTheirPathInTheInfo) {
    std::string umlauts;  // 125 times a two-byte character
    for (int i = 0; i < 125; ++i) umlauts += "\xC3\xA4";
    std::string encodedUmlauts;
    for (int i = 0; i < 125; ++i) encodedUmlauts += "%C3%A4";
    struct Case {
        std::string name, entry, encoded;  // encoded: "" when the name is its own encoding
    };
    // A file name may have 255 bytes and .trashinfo takes 10, which leaves 245 for the entry. A
    // number comes out of the same room: 243 and ".2". A short extension is kept by cutting what
    // stands before it, 240 + 5. With ".txt" there is room for 241 bytes, but that would split a
    // two-byte character, so 240 stay and the entry has 244.
    const Case cases[] = {
        {std::string(245, 'a'), std::string(245, 'a'), ""},  // the longest that fits as it is
        {std::string(246, 'b'), std::string(245, 'b'), ""},  // its .trashinfo would have 256 bytes
        {std::string(247, 'b'), std::string(243, 'b') + ".2", ""},  // same beginning: the next entry
        {std::string(250, 'c') + ".jpeg", std::string(240, 'c') + ".jpeg", ""},  // a short extension stays
        {std::string(200, 'd') + "." + std::string(54, 'e'), std::string(200, 'd') + "." + std::string(44, 'e'),
         ""},  // a long tail is no extension
        {umlauts + ".txt", umlauts.substr(0, 240) + ".txt", encodedUmlauts + ".txt"},  // never cut in a character
    };
    // The order counts: the third case gets .2 because the second already took the 245 letters it
    // would be cut to.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const std::string path = dir_.write(c.name, c.name);
        const OpResult r = MoveToTrash(path);
        ASSERT_TRUE(r) << r.error;
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(ReadWholeFile(trash_ + "/files/" + c.entry), c.name);
        ExpectInfo(Info(c.entry), root_ + "/" + (c.encoded.empty() ? c.name : c.encoded));
    }
}

TEST_F(Trash, SymlinkGoesItselfNotItsTarget) {
    const std::string target = dir_.write("target.txt", "kept");
    ASSERT_EQ(symlink(target.c_str(), dir_.file("link").c_str()), 0);
    ASSERT_TRUE(MoveToTrash(dir_.file("link")));
    EXPECT_EQ(ReadWholeFile(target), "kept");
    EXPECT_TRUE(fs::is_symlink(trash_ + "/files/link"));
}

TEST_F(Trash, MissingFileFails) {
    EXPECT_FALSE(MoveToTrash(dir_.file("missing.txt")));
    EXPECT_FALSE(fs::exists(trash_ + "/info/missing.txt.trashinfo"));
}

TEST_F(Trash, UnusableTrashFailsAndLeavesTheFile) {
    // A plain file at this path keeps files/ and info/ from being made under it.
    dir_.write("data/Trash", "a file where the trash folder should be");
    const std::string path = dir_.write("keep.txt", "x");
    const OpResult r = MoveToTrash(path);
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(ReadWholeFile(path), "x");
}

TEST_F(Trash, FailedMoveRemovesTheInfoAndLeavesTheFile) {
    // files/ leads to another file system, where no rename can go.
    struct stat here {}, shm {};
    if (stat(root_.c_str(), &here) != 0 || stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev)
        GTEST_SKIP() << "no second file system";
    char pattern[] = "/dev/shm/brx-trash-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    const std::string elsewhere = pattern;
    fs::create_directories(trash_ + "/info");
    // A rename from root_ through this link fails with EXDEV. An info written for the move must
    // then be taken back, so info/ has to end up empty.
    ASSERT_EQ(symlink(elsewhere.c_str(), (trash_ + "/files").c_str()), 0);
    const std::string path = dir_.write("keep.txt", "x");

    const OpResult r = MoveToTrash(path);
    EXPECT_FALSE(r);
    EXPECT_EQ(ReadWholeFile(path), "x");
    EXPECT_TRUE(fs::is_empty(trash_ + "/info"));
    EXPECT_TRUE(fs::is_empty(elsewhere));
    fs::remove_all(elsewhere);
}

TEST_F(Trash, OtherFileSystemUsesItsOwnTopTrash) {
    struct stat here {}, shm {};
    if (stat(root_.c_str(), &here) != 0 || stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev)
        GTEST_SKIP() << "no second file system";
    struct stat parent {};
    // With the same device number /dev/shm is just a folder in the file system of /dev, whose top
    // lies elsewhere.
    if (stat("/dev", &parent) == 0 && parent.st_dev == shm.st_dev) GTEST_SKIP() << "/dev/shm is no mount point";
    const std::string topTrash = "/dev/shm/.Trash-" + std::to_string(getuid());
    // This can be the real trash of the user. It is removed whole only if it was not there before;
    // otherwise just the two entries of the test go.
    const bool existed = fs::exists(topTrash);
    char pattern[] = "/dev/shm/brx-trash-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    const std::string folder = pattern;
    // Takes over the unique name from mkdtemp, so that an entry already in that trash does not
    // clash with it and add a number.
    const std::string name = fs::path(folder).filename().string() + ".txt";
    const std::string path = folder + "/" + name;
    std::ofstream(path) << "y";

    const OpResult r = MoveToTrash(path);
    ASSERT_TRUE(r) << r.error;
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(ReadWholeFile(topTrash + "/files/" + name), "y");
    // The path is kept relative to the top of that file system.
    ExpectInfo(ReadWholeFile(topTrash + "/info/" + name + ".trashinfo"),
               fs::path(folder).filename().string() + "/" + name);
    EXPECT_FALSE(fs::exists(trash_ + "/files/" + name));

    fs::remove(topTrash + "/files/" + name);
    fs::remove(topTrash + "/info/" + name + ".trashinfo");
    if (!existed) fs::remove_all(topTrash);
    fs::remove_all(folder);
}

// A disk formatted for Windows, through FUSE: no RENAME_NOREPLACE, and on exFAT no hard
// links. The file still goes to that disk's own trash, and a name taken there stays.
TEST_F(Trash, WorksOnFileSystemsWithoutAtomicNoReplace) {
    // One kind that mounts is enough for the test to count; the reasons of the others are shown
    // only when none does.
    int mounted = 0;
    std::string skipped;
    for (const auto kind : {test::ImageMount::Kind::ExFat, test::ImageMount::Kind::Ntfs}) {
        const test::ImageMount mount(kind);
        if (!mount.Mounted()) {
            skipped += std::string(NameOf(kind)) + ": " + mount.SkipReason() + "; ";
            continue;
        }
        ++mounted;
        SCOPED_TRACE(NameOf(kind));
        const std::string topTrash = mount.File(".Trash-" + std::to_string(getuid()));
        // The first move frees the path, so the second file comes from the same place under the
        // same name and must get .2.
        for (const char* content : {"first", "second"}) {
            const std::string path = mount.Write("doc.txt", content);
            std::string trashedAt;
            const OpResult r = MoveToTrash(path, &trashedAt);
            ASSERT_TRUE(r) << r.error;
            EXPECT_FALSE(fs::exists(path));
            EXPECT_EQ(ReadWholeFile(trashedAt), content);
        }
        EXPECT_EQ(ReadWholeFile(topTrash + "/files/doc.txt"), "first");
        EXPECT_EQ(ReadWholeFile(topTrash + "/files/doc.txt.2"), "second");
        ExpectInfo(ReadWholeFile(topTrash + "/info/doc.txt.2.trashinfo"), "doc.txt");
    }
    if (mounted == 0) GTEST_SKIP() << skipped;
}

}  // namespace
}  // namespace brx
