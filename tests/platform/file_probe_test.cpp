/*
 * Checks what probing a path reports about the file there, and that the probe neither blocks on
 * special files nor leaves a lock behind. Busy covers a file locked by another process as well as
 * one that cannot be opened for the wanted access, and the size, times and attributes of a locked
 * file read as zero. A child process supplies the foreign lock. Permission checks run as an
 * unprivileged user, since root passes them regardless of the mode, and skip when there is no such
 * user.
 */
#include "platform/file_probe.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <optional>

#include <gtest/gtest.h>

#include "platform/file_attributes.h"
#include "platform/open_folder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace brx {
namespace {

using test::TempDir;

TEST(ProbeFile, RegularFileGivesSizeTimesAndAttributes) {
    TempDir dir;
    const std::string path = dir.write("photo.jpg", "12345");
    // The nanoseconds are multiples of 100, the unit of a Windows file time, so the conversion
    // loses nothing and the times can be compared for equality.
    const timespec times[2] = {{1'000'000'000, 123'456'700}, {1'100'000'000, 987'654'300}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    const FileProbe p = ProbeFile(path);
    EXPECT_EQ(p.kind, FileProbe::Kind::Regular);
    EXPECT_FALSE(p.busy);
    EXPECT_EQ(p.size, 5u);
    EXPECT_EQ(p.attributes, FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(p.accessed, FileTimeFromTimespec(times[0]));
    EXPECT_EQ(p.written, FileTimeFromTimespec(times[1]));
    // The test cannot choose the creation time, so it only checks that one is given and that it
    // does not lie in the future.
    EXPECT_NE(p.created, 0u);
    EXPECT_LE(p.created, CurrentFileTime());
}

TEST(ProbeFile, AttributesOfTheOpenedFile) {
    TempDir dir;
    if (setxattr(dir.write("probe").c_str(), "user.brx-probe", "1", 1, 0) != 0) GTEST_SKIP() << "no user xattrs here";
    constexpr std::uint32_t RO = FILE_ATTRIBUTE_READONLY, H = FILE_ATTRIBUTE_HIDDEN, S = FILE_ATTRIBUTE_SYSTEM,
                            A = FILE_ATTRIBUTE_ARCHIVE;
    struct Case {
        const char* name;
        mode_t mode;
        std::optional<std::string> dosAttrib;
        std::uint32_t attributes;
    };
    // Read-only follows the mode even beside a stored value: .shown holds 0x20, archive alone, yet
    // gives RO | A because of mode 0444, and its dot no longer means hidden.
    const Case cases[] = {
        {"plain.txt", 0644, std::nullopt, A},
        {".profile", 0644, std::nullopt, A | H},
        {"locked.txt", 0444, std::nullopt, RO | A},
        {"marked.txt", 0644, std::string("0x6\0", 4), H | S},
        {".shown", 0444, "0x20", RO | A},  // the stored bits replace the defaults
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write(c.name);
        if (c.dosAttrib) {
            ASSERT_EQ(setxattr(path.c_str(), "user.DOSATTRIB", c.dosAttrib->data(), c.dosAttrib->size(), 0), 0);
        }
        // The mode comes last because setting a user.* attribute needs write permission, which
        // 0444 takes away from an ordinary user.
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        const FileProbe p = ProbeFile(path);
        EXPECT_FALSE(p.busy);
        EXPECT_EQ(p.attributes, c.attributes);
    }
}

TEST(ProbeFile, SizeBeyondFourGigabytes) {
    TempDir dir;
    const std::string path = dir.write("big.bin");
    const int fd = open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    // 5 GiB is 5,368,709,120 bytes. Cut to 32 bits it would read as 1,073,741,824, so a narrow
    // size field shows. The off_t operand keeps the shift itself from overflowing an int.
    const off_t size = off_t{5} << 30;  // sparse: takes no room
    ASSERT_EQ(ftruncate(fd, size), 0);
    close(fd);
    EXPECT_EQ(ProbeFile(path).size, static_cast<std::uint64_t>(size));
}

TEST(ProbeFile, FollowsSymlinksToRegularFiles) {
    TempDir dir;
    const std::string target = dir.write("target.txt", "abc");
    ASSERT_EQ(symlink(target.c_str(), dir.file("link.txt").c_str()), 0);
    const FileProbe p = ProbeFile(dir.file("link.txt"));
    EXPECT_EQ(p.kind, FileProbe::Kind::Regular);
    // Three is the length of the target's content; the link's own size would be the length of the
    // path it holds.
    EXPECT_EQ(p.size, 3u);
    // The identity is the link's own: renaming the entry moves the link, not its target.
    EXPECT_TRUE(p.identity.Known());
    EXPECT_EQ(p.identity, IdentifyFile(dir.file("link.txt")));
    EXPECT_NE(p.identity, ProbeFile(target).identity);
}

TEST(ProbeFile, OneFileReachedTwoWaysHasOneIdentity) {
    TempDir dir;
    const std::string file = dir.write("sub/a.txt", "a");
    ASSERT_EQ(symlink(dir.file("sub").c_str(), dir.file("via").c_str()), 0);
    // A hard link is a second name for the same inode, while the symlinked folder and the "./"
    // only change the way there. Identity therefore has to come from the file and not from the
    // text of its path.
    ASSERT_EQ(link(file.c_str(), dir.file("sub/b.txt").c_str()), 0);
    const FileIdentity identity = ProbeFile(file).identity;
    ASSERT_TRUE(identity.Known());
    for (const char* other : {"via/a.txt", "sub/./a.txt", "sub/b.txt"}) {
        EXPECT_EQ(ProbeFile(dir.file(other)).identity, identity) << other;
        EXPECT_EQ(IdentifyFile(dir.file(other)), identity) << other;
    }
    EXPECT_FALSE(IdentifyFile(dir.file("missing")).Known());
}

TEST(ProbeFile, OtherKindsAreNeverOpened) {
    TempDir dir;
    dir.mkdir("folder");
    // A FIFO without a writer would block any open without O_NONBLOCK.
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string socketPath = dir.file("sock");
    // sun_path is a small fixed array, 108 bytes on Linux, so a long temporary path has to stop
    // the test before strcpy runs over its end.
    ASSERT_LT(socketPath.size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, socketPath.c_str());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(symlink("nowhere", dir.file("dangling").c_str()), 0);

    struct Case {
        std::string path;
        FileProbe::Kind kind;
    };
    // A dangling link counts as Missing because the probe follows links and finds no file at the
    // end.
    const Case cases[] = {
        {dir.file("folder"), FileProbe::Kind::NotRegular}, {dir.file("fifo"), FileProbe::Kind::NotRegular},
        {socketPath, FileProbe::Kind::NotRegular},         {"/dev/null", FileProbe::Kind::NotRegular},
        {dir.file("missing"), FileProbe::Kind::Missing},   {dir.file("dangling"), FileProbe::Kind::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FileProbe p = ProbeFile(c.path);
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_FALSE(p.busy);
        // The busy test of an entry whose file has gone or is no regular file any more: it
        // cannot be opened as that file, so it is busy (and nothing was opened or blocked).
        EXPECT_TRUE(IsFileBusy(c.path, false));
        EXPECT_TRUE(IsFileBusy(c.path, true));
    }
    close(sock);
}

// Holds an exclusive flock on path in a child process until the returned pipe is closed.
class LockHolder {
public:
    explicit LockHolder(const std::string& path) {
        // The child reports through ready whether it got the lock, then waits on release. No byte
        // is ever sent on release: closing its write end is the signal.
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            // The child has to close its own copy of the write end. Otherwise its read below would
            // never see end of file, and Release would wait forever.
            close(release[1]);
            const int fd = open(path.c_str(), O_RDONLY);
            const char ok = fd >= 0 && flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            (void)!write(ready[1], &ok, 1);
            char c;
            (void)!read(release[0], &c, 1);
            // Exiting closes the descriptor, and that drops the lock.
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        char ok = 'n';
        // This blocks until the child has tried to lock, so no test probes too early. As the
        // parent has closed its write end, a child that dies without answering gives end of file,
        // which counts as not locked.
        locked_ = read(ready[0], &ok, 1) == 1 && ok == 'y';
        close(ready[0]);
    }
    ~LockHolder() { Release(); }
    // Returns only after the child has ended, so the lock is gone by then. Resetting pid_ makes a
    // second call, such as the destructor's after an explicit one, do nothing.
    void Release() {
        if (pid_ <= 0) return;
        close(release_);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    bool locked() const { return locked_; }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool locked_ = false;
};

TEST(ProbeFile, FileLockedElsewhereIsBusyWithZeros) {
    TempDir dir;
    const std::string path = dir.write("locked.doc", "content");
    LockHolder holder(path);
    ASSERT_TRUE(holder.locked());
    const FileProbe p = ProbeFile(path);
    EXPECT_EQ(p.kind, FileProbe::Kind::Regular);
    EXPECT_TRUE(p.busy);
    // The file holds seven bytes, so zero shows that the values of a locked file are withheld.
    EXPECT_EQ(p.size, 0u);
    EXPECT_EQ(p.attributes, 0u);
    EXPECT_EQ(p.created, 0u);
    EXPECT_EQ(p.accessed, 0u);
    EXPECT_EQ(p.written, 0u);
    EXPECT_TRUE(IsFileBusy(path, false));
    EXPECT_TRUE(IsFileBusy(path, true));

    holder.Release();
    EXPECT_FALSE(ProbeFile(path).busy);
    EXPECT_FALSE(IsFileBusy(path, true));
}

// A listing that named a regular file can be wrong by the time of the probe (replaced or
// removed since): a probe told so, by path or in its folder held open, still gives what a
// full probe gives.
TEST(ProbeFile, ListedAsRegularGivesWhatTheFullProbeGives) {
    TempDir dir;
    dir.write("photo.jpg", "12345");
    dir.write("locked.doc", "x");
    dir.mkdir("folder");
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("photo.jpg", dir.file("link.jpg").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", dir.file("dangling").c_str()), 0);
    LockHolder holder(dir.file("locked.doc"));
    ASSERT_TRUE(holder.locked());
    const OpenFolder folder(dir.path());
    ASSERT_TRUE(folder.IsOpen());
    // The first two names fit a listing that said regular file; the others contradict it or are
    // links, as if the entry had been replaced or removed since.
    for (const char* name : {"photo.jpg", "locked.doc", "folder", "fifo", "link.jpg", "dangling", "missing"}) {
        SCOPED_TRACE(name);
        const FileProbe full = ProbeFile(dir.file(name));
        // These are the path with the hint, then the name in the open folder with and without it.
        // The hint may save work but must not change the outcome.
        for (const FileProbe& p : {ProbeFile(dir.file(name), true), ProbeFileAt(folder.Fd(), name, true),
                                   ProbeFileAt(folder.Fd(), name, false)}) {
            EXPECT_EQ(p.kind, full.kind);
            EXPECT_EQ(p.busy, full.busy);
            EXPECT_EQ(p.size, full.size);
            EXPECT_EQ(p.attributes, full.attributes);
            EXPECT_EQ(p.written, full.written);
        }
    }
    // The loop only compares probes with each other, so these two fixed expectations catch a
    // mistake common to all of them.
    EXPECT_TRUE(ProbeFile(dir.file("locked.doc"), true).busy);
    EXPECT_EQ(ProbeFile(dir.file("photo.jpg"), true).size, 5u);
}

TEST(ProbeFile, TheTestLeavesNoLockBehind) {
    TempDir dir;
    const std::string path = dir.write("a.txt", "x");
    ASSERT_FALSE(ProbeFile(path).busy);
    const int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // An exclusive request conflicts with a shared lock as well as an exclusive one, so a leftover
    // of either kind shows. LOCK_NB makes it fail at once instead of hanging the test.
    EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    close(fd);
}

TEST(ProbeFile, UnreadableFileIsBusy) {
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0711), 0);  // reachable for the unprivileged check
    const std::string path = dir.write("secret.txt", "x");
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    const std::optional<bool> busy =
        test::RunUnprivileged([&] { return ProbeFile(path).busy && IsFileBusy(path, false); });
    if (!busy) GTEST_SKIP() << "root opens any file, and there is no unprivileged account to test as";
    EXPECT_TRUE(*busy);  // probed busy, and busy for reading
}

TEST(ProbeFile, WritingTestSeesReadOnlyFiles) {
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0711), 0);
    const std::string path = dir.write("ro.txt", "x");
    // This mode splits the two answers: reading is allowed to everybody, writing to nobody but
    // root.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    const std::optional<bool> seen =
        test::RunUnprivileged([&] { return !IsFileBusy(path, false) && IsFileBusy(path, true); });
    if (!seen) GTEST_SKIP() << "root writes any file, and there is no unprivileged account to test as";
    EXPECT_TRUE(*seen);  // free for reading, busy for writing
}

TEST(CheckFolder, TellsWhyNoFileCanBeNamedThere) {
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0711), 0);
    const std::string open = dir.mkdir("open"), locked = dir.mkdir("locked"), plain = dir.write("plain", "");
    ASSERT_EQ(chmod(open.c_str(), 0777), 0);
    // 0555 lets anyone enter and list the folder but not create a name in it.
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    const FolderState free = CheckFolder(open);
    EXPECT_EQ(free.error, 0);
    // 255 bytes is the limit for one name on the usual Linux file systems, such as ext4 and tmpfs.
    EXPECT_EQ(free.nameMax, 255u);
    EXPECT_EQ(CheckFolder(dir.file("missing")).error, ENOENT);
    EXPECT_EQ(CheckFolder(plain).error, ENOTDIR);
    // Both folders share the same parent. The success on open shows that the refusal comes from
    // the mode of locked and not from the way there.
    const std::optional<bool> refused =
        test::RunUnprivileged([&] { return CheckFolder(locked).error == EACCES && CheckFolder(open).error == 0; });
    if (!refused) GTEST_SKIP() << "root writes to any folder, and there is no unprivileged account to test as";
    EXPECT_TRUE(*refused);
}

TEST(FileExists, KindsOfThings) {
    TempDir dir;
    dir.write("file");
    dir.mkdir("folder");
    ASSERT_EQ(symlink("nowhere", dir.file("dangling").c_str()), 0);
    ASSERT_EQ(symlink(dir.file("folder").c_str(), dir.file("folderlink").c_str()), 0);
    struct Case {
        const char* name;
        bool exists;
        bool isDirectory;
    };
    // The dangling link exists because the entry itself takes up the name. A link to a folder
    // answers yes to both questions: the entry is no folder, but the path leads to one. A real
    // folder does not count as an existing file.
    const Case cases[] = {
        {"file", true, false},     {"folder", false, true},    {"dangling", true, false},
        {"folderlink", true, true}, {"missing", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileExists(dir.file(c.name)), c.exists);
        EXPECT_EQ(DirectoryExists(dir.file(c.name)), c.isDirectory);
    }
}

}  // namespace
}  // namespace brx
