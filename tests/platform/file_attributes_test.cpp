/*
 * Checks how Windows-style attribute bits are read from and written to files on Linux. Read-only
 * shows in the mode's write bits, while hidden, system and archive come from the user.DOSATTRIB
 * extended attribute or, where that is absent or not understood, from defaults based on the name
 * and file type. Tests that store the extended attribute first probe for support and skip without
 * it.
 */
#include "platform/file_attributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace brx {
namespace {

using test::TempDir;

constexpr std::uint32_t RO = FILE_ATTRIBUTE_READONLY, H = FILE_ATTRIBUTE_HIDDEN, S = FILE_ATTRIBUTE_SYSTEM,
                        A = FILE_ATTRIBUTE_ARCHIVE, D = FILE_ATTRIBUTE_DIRECTORY;

// Support depends on the file system, so a trial write has to tell.
bool SupportsUserXattrs(const std::string& path) {
    if (setxattr(path.c_str(), "user.brx-probe", "1", 1, 0) != 0) return false;
    removexattr(path.c_str(), "user.brx-probe");
    return true;
}

std::uint32_t AttributesOf(const std::string& path) {
    // No test expects this value, so a call that succeeds without filling in the result still
    // fails the comparison.
    std::uint32_t a = 0xdeadbeef;
    EXPECT_TRUE(GetFileAttributes(path, a)) << path;
    return a;
}

TEST(GetFileAttributes, DefaultsWithoutTheExtendedAttribute) {
    TempDir dir;
    dir.write("a.txt");
    dir.write(".profile");
    dir.mkdir("folder");
    dir.mkdir(".git");
    ASSERT_EQ(chmod(dir.write("locked.txt").c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir.write("groupwrite.txt").c_str(), 0464), 0);
    struct Case {
        const char* name;
        std::uint32_t attributes;
    };
    // A leading dot adds hidden, and a folder gets the directory bit in place of archive: .git
    // gives D | H.
    const Case cases[] = {
        {"a.txt", A}, {".profile", A | H}, {"folder", D}, {".git", D | H}, {"locked.txt", RO | A},
        {"groupwrite.txt", A},  // any write bit means writable
    };
    for (const Case& c : cases) EXPECT_EQ(AttributesOf(dir.file(c.name)), c.attributes) << c.name;
    std::uint32_t unused = 0;
    EXPECT_FALSE(GetFileAttributes(dir.file("missing"), unused));
}

TEST(GetFileAttributes, ReadsTheFormsSambaWrites) {
    TempDir dir;
    if (!SupportsUserXattrs(dir.write("probe"))) GTEST_SKIP() << "no user xattrs here";
    struct Case {
        std::string value;
        std::uint32_t attributes;
    };
    // The text is hexadecimal: 0x22 is 0x20 + 0x02, archive and hidden. A stored 0x0 is a valid
    // value, so it clears even the default archive bit.
    const Case cases[] = {
        {"0x22", H | A},
        {std::string("0x6\0", 4), H | S},
        {"0X4", S},
        // Binary form: the text, a NUL, then version 4 and further fields.
        {std::string("0x26\0\x04\x00\x04\x00\x26\x00\x00\x00", 13), H | S | A},
        {"0x0", 0},
        {"garbage", A},  // not understood: the defaults
        {"0x", A},
    };
    for (const Case& c : cases) {
        const std::string path = dir.write("f.txt");
        ASSERT_EQ(setxattr(path.c_str(), "user.DOSATTRIB", c.value.data(), c.value.size(), 0), 0);
        EXPECT_EQ(AttributesOf(path), c.attributes) << c.value;
    }
}

TEST(SetFileAttributes, RoundTripsTheFourBits) {
    TempDir dir;
    const std::string path = dir.write("doc.txt");
    if (!SupportsUserXattrs(path)) GTEST_SKIP() << "no user xattrs here";
    // The order makes bits vanish as well as appear. Going from RO | H to A also means changing
    // the extended attribute of a file without write bits, which Linux refuses an ordinary user
    // until write permission is back.
    const std::uint32_t cases[] = {H | S, RO | H, A, RO | S | A, 0, H | S | A};
    for (std::uint32_t want : cases) {
        ASSERT_TRUE(SetFileAttributes(path, want)) << want;
        EXPECT_EQ(AttributesOf(path), want);
    }
    // Stored as Samba and Wine read it.
    ASSERT_TRUE(SetFileAttributes(path, RO | H));
    char raw[16];
    const ssize_t n = getxattr(path.c_str(), "user.DOSATTRIB", raw, sizeof raw);
    // RO | H is 0x1 + 0x2, kept as three characters and a final NUL.
    EXPECT_EQ(std::string(raw, n > 0 ? static_cast<std::size_t>(n) : 0), std::string("0x3\0", 4));
    // A folder keeps its directory bit.
    const std::string folder = dir.mkdir("folder");
    ASSERT_TRUE(SetFileAttributes(folder, H));
    EXPECT_EQ(AttributesOf(folder), D | H);
}

TEST(SetFileAttributes, ReadOnlyUsesTheWriteBits) {
    TempDir dir;
    const std::string path = dir.write("doc.txt");
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    ASSERT_TRUE(SetFileAttributes(path, RO | A));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    ASSERT_TRUE(SetFileAttributes(path, A));
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);  // only the owner gets write back
}

TEST(SetFileAttributes, UnchangedBitsWriteNoExtendedAttribute) {
    TempDir dir;
    const std::string path = dir.write(".hidden");
    // Hidden and archive already are the defaults for a dotted name, and read-only goes into the
    // mode, so nothing is left to store.
    ASSERT_TRUE(SetFileAttributes(path, RO | H | A));
    char buffer[64];
    EXPECT_LT(getxattr(path.c_str(), "user.DOSATTRIB", buffer, sizeof buffer), 0);
    EXPECT_EQ(errno, ENODATA);
    EXPECT_EQ(AttributesOf(path), RO | H | A);
}

TEST(SetFileAttributes, MissingFileFails) {
    TempDir dir;
    const OpResult r = SetFileAttributes(dir.file("missing"), H);
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error.empty());
}

}  // namespace
}  // namespace brx
