/*
 * Checks that a path is split into folder, base name and extension, and that joining the parts
 * names the same file again. Joining writes a dot only before an extension that is not empty, and
 * the split has to allow for that.
 */
#include "filelist/brx_file.h"

#include <gtest/gtest.h>

#include "filelist/add_file.h"

namespace brx {
namespace {

struct SplitCase {
    const char* path;
    const char* dir;
    const char* baseName;
    const char* extension;
    const char* fullPath;  // what the entry names afterwards
};

TEST(SplitFullPath, SplitsAtLastSlashAndLastDot) {
    // A final dot stays in the base name, since an empty extension would lose it on joining:
    // "name." gives "name." and "". A leading dot leaves the base name empty. Only the doubled
    // slash comes back changed, as /x/doubled.txt.
    const SplitCase cases[] = {
        {"/usr/bin/Notepad.EXE", "/usr/bin", "Notepad", "EXE", "/usr/bin/Notepad.EXE"},
        {"/Data/Pictures/Venice.jpg", "/Data/Pictures", "Venice", "jpg", "/Data/Pictures/Venice.jpg"},
        {"/autoexec.bat", "/", "autoexec", "bat", "/autoexec.bat"},
        {"/x/archive.tar.gz", "/x", "archive.tar", "gz", "/x/archive.tar.gz"},
        {"/x/README", "/x", "README", "", "/x/README"},
        {"/x/.profile", "/x", "", "profile", "/x/.profile"},
        {"/x/name.", "/x", "name.", "", "/x/name."},
        {"/dir.d/file", "/dir.d", "file", "", "/dir.d/file"},
        {"/x//doubled.txt", "/x", "doubled", "txt", "/x/doubled.txt"},
        {"/\xC3\x84rger/\xC3\x96l.TXT", "/\xC3\x84rger", "\xC3\x96l", "TXT", "/\xC3\x84rger/\xC3\x96l.TXT"},
        {"relative/name.txt", "relative", "name", "txt", "relative/name.txt"},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.path);
        std::string dir, baseName, extension;
        ASSERT_TRUE(SplitFullPath(c.path, dir, baseName, extension));
        EXPECT_EQ(dir, c.dir);
        EXPECT_EQ(baseName, c.baseName);
        EXPECT_EQ(extension, c.extension);
        TBrxFile file;
        file.Dir = dir;
        file.BaseName = baseName;
        file.Extension = extension;
        EXPECT_EQ(file.FullPath(), c.fullPath);
    }
}

// Without a slash there is no folder to store, so the split returns false.
TEST(SplitFullPath, RefusesPathsWithoutDirectoryPart) {
    for (const char* path : {"", "name.txt", "README"}) {
        std::string dir, baseName, extension;
        EXPECT_FALSE(SplitFullPath(path, dir, baseName, extension)) << path;
    }
}

// The root already ends in a slash, so "/" and "a.b" give "/a.b", not "//a.b".
TEST(JoinPath, NeitherDoublesTheSlashNorWritesADotForNoExtension) {
    EXPECT_EQ(JoinPath("/", JoinFileName("a", "b")), "/a.b");
    EXPECT_EQ(JoinPath("/d", JoinFileName("a", "")), "/d/a");
    EXPECT_EQ(JoinFileName("", "profile"), ".profile");
}

}  // namespace
}  // namespace brx
