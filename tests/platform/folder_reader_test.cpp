#include "platform/folder_reader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/folder_reader_test_hook.h"
#include "platform/unique_fd.h"
#include "tests/support/temp_dir.h"

namespace brx {
namespace {

using test::TempDir;

// The folders to try: $TMPDIR (else /tmp), and tmpfs where there is one, as file systems
// differ in the order and the batches they list in.
std::vector<std::string> Bases() {
    const char* tmpdir = std::getenv("TMPDIR");
    std::vector<std::string> bases{tmpdir && *tmpdir ? tmpdir : "/tmp"};
    struct stat st {};
    if (stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && access("/dev/shm", W_OK) == 0) bases.push_back("/dev/shm");
    return bases;
}

struct Listed {
    std::uint64_t inode;
    unsigned char type;
};

std::map<std::string, Listed> ReadAll(const std::string& dir, int& error) {
    const UniqueFd fd(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    EXPECT_TRUE(fd) << dir;
    std::map<std::string, Listed> seen;
    FolderReader reader(fd.Get());
    for (FolderReader::Entry e; reader.Next(e);) {
        EXPECT_EQ(e.name.data()[e.name.size()], '\0');
        EXPECT_TRUE(seen.emplace(std::string(e.name), Listed{e.inode, e.type}).second) << e.name;
    }
    error = reader.Error();
    return seen;
}

// Each name once, with the type and inode a stat tells, over as many batches as it takes:
// names of the longest length a file system allows fill a batch soonest.
TEST(FolderReader, ListsEveryEntryOnceOverManyBatches) {
    for (const std::string& base : Bases()) {
        SCOPED_TRACE(base);
        TempDir tmp(base);
        std::vector<std::string> made = {"a", ".x", "..y", "...", "sub0", "sub1"};
        for (int i = 0; i < 800; ++i) {
            const std::string number = std::to_string(i);
            made.push_back(number + std::string(255 - number.size(), 'n'));  // 280 bytes a record
        }
        for (const std::string& name : made)
            if (name.starts_with("sub"))
                tmp.mkdir(name);
            else
                tmp.write(name);
        int error = -1;
        const auto seen = ReadAll(tmp.path(), error);
        EXPECT_EQ(error, 0);
        ASSERT_EQ(seen.size(), made.size());
        for (const std::string& name : made) {
            SCOPED_TRACE(name.substr(0, 8));
            ASSERT_TRUE(seen.count(name));
            struct stat st {};
            ASSERT_EQ(lstat(tmp.file(name).c_str(), &st), 0);
            EXPECT_EQ(seen.at(name).inode, st.st_ino);
            if (seen.at(name).type != DT_UNKNOWN) {
                EXPECT_EQ(seen.at(name).type, IFTODT(st.st_mode));
            }
        }
    }
}

// A file system that lists no types: each one then comes from a stat of the name.
TEST(FolderReader, TypesNotListedComeFromAStat) {
    TempDir tmp;
    tmp.write("file");
    tmp.mkdir("sub");
    ASSERT_EQ(symlink("file", tmp.file("link").c_str()), 0);
    test_hooks::SetListingWithoutTypes(true);
    int error = -1;
    const auto seen = ReadAll(tmp.path(), error);
    test_hooks::SetListingWithoutTypes(false);
    EXPECT_EQ(error, 0);
    ASSERT_EQ(seen.size(), 3u);
    const UniqueFd fd(open(tmp.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const std::map<std::string, unsigned char> types = {{"file", DT_REG}, {"sub", DT_DIR}, {"link", DT_LNK}};
    for (const auto& [name, type] : types) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(seen.count(name));
        EXPECT_EQ(seen.at(name).type, DT_UNKNOWN);
        unsigned char found = DT_UNKNOWN;
        struct stat st {};
        ASSERT_TRUE(TypeOfUnlisted(fd.Get(), name.c_str(), found, st));
        EXPECT_EQ(found, type);
        EXPECT_EQ(st.st_ino, seen.at(name).inode);
    }
    unsigned char found = DT_UNKNOWN;
    struct stat st {};
    EXPECT_FALSE(TypeOfUnlisted(fd.Get(), "gone", found, st));
}

TEST(FolderReader, AReadThatFailsIsReported) {
    TempDir tmp;
    const UniqueFd file(open(tmp.write("file").c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(file);
    FolderReader reader(file.Get());
    FolderReader::Entry e;
    EXPECT_FALSE(reader.Next(e));
    EXPECT_EQ(reader.Error(), ENOTDIR);
    EXPECT_FALSE(reader.Next(e));  // and stays at its end
}

}  // namespace
}  // namespace brx
