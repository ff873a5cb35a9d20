/*
 * Checks moving, copying and renaming files without replacing anything, on real file systems,
 * along with setting file times and finding the temporary folder. Many tests run the same table of
 * transports, copy and move, from a source on the target's file system and from one on /dev/shm,
 * because a move across file systems has to copy and then remove the source. A result can succeed
 * and still carry a shortfall text that says what was not kept. Tests whose surroundings are
 * missing (a second file system, root, access control lists, a mountable image) skip themselves or
 * leave out that round.
 */
#include "platform/file_operations.h"

#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <atomic>
#include <map>
#include <random>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/move_test_hook.h"
#include "tests/support/image_mount.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace brx {
namespace {

using test::ImageMount;
using test::ReadWholeFile;
using test::RunUnprivileged;
using test::ScopedEnv;
using test::TempDir;
namespace fs = std::filesystem;

// A temporary folder on another file system than TempDir's, or null when there is none.
std::unique_ptr<TempDir> TempDirOnOtherDevice(const TempDir& reference) {
    // Two folders lie on one file system when their st_dev values are equal; then, or when either
    // cannot be examined, there is no second device to offer.
    struct stat here {}, shm {};
    if (stat(reference.path().c_str(), &here) != 0 || stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev)
        return nullptr;
    // TMPDIR must point to /dev/shm while the TempDir is constructed. The return value is built
    // before this local is destroyed, so the setting is still in force at that moment.
    const ScopedEnv tmpdir("TMPDIR", "/dev/shm");
    return std::make_unique<TempDir>();
}

struct stat StatOf(const std::string& path) {
    struct stat st {};
    // lstat looks at a link itself, which lets callers examine a dangling one. A failure is
    // recorded but does not stop the test, and the caller then gets a zeroed struct.
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st;
}

void SetTimes(const std::string& path) {
    // The first entry is the access time, the second the modification time. They differ from each
    // other and lie far in the past, so swapped times or times left at "now" are both noticed.
    const timespec times[2] = {{1'200'000'000, 111'111'100}, {1'300'000'000, 222'222'200}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

void ExpectSameModeAndTimes(const struct stat& a, const struct stat& b) {
    // The mask 07777 covers the set-ID and sticky bits as well as the nine permission bits. The
    // change time is not compared, as no program can set it to a chosen value.
    EXPECT_EQ(a.st_mode & 07777, b.st_mode & 07777);
    EXPECT_EQ(a.st_mtim.tv_sec, b.st_mtim.tv_sec);
    EXPECT_EQ(a.st_mtim.tv_nsec, b.st_mtim.tv_nsec);
    EXPECT_EQ(a.st_atim.tv_sec, b.st_atim.tv_sec);
    EXPECT_EQ(a.st_atim.tv_nsec, b.st_atim.tv_nsec);
}

TEST(MoveFileNoReplace, RenamesWhenTheNameIsFree) {
    TempDir dir;
    const std::string from = dir.write("readme.txt", "text");
    ASSERT_TRUE(MoveFileNoReplace(from, dir.file("README.TXT")));
    EXPECT_EQ(access(from.c_str(), F_OK), -1);
    EXPECT_EQ(ReadWholeFile(dir.file("README.TXT")), "text");
}

TEST(MoveFileNoReplace, NeverReplacesWhatIsThere) {
    TempDir dir;
    dir.write("taken.txt", "old");
    dir.mkdir("folder");
    // A link to nowhere is the tricky target: a check that follows links reports that nothing is
    // there, although the name is taken.
    ASSERT_EQ(symlink("nowhere", dir.file("dangling").c_str()), 0);
    for (const char* target : {"taken.txt", "folder", "dangling"}) {
        SCOPED_TRACE(target);
        // A refused move leaves new.txt in place, so each round simply writes the same source
        // again.
        const std::string from = dir.write("new.txt", "new");
        const OpResult r = MoveFileNoReplace(from, dir.file(target));
        EXPECT_FALSE(r);
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(ReadWholeFile(from), "new");
    }
    EXPECT_EQ(ReadWholeFile(dir.file("taken.txt")), "old");
    // StatOf does not follow links, so this proves that the link itself is still there and was not
    // replaced by a file.
    EXPECT_TRUE(S_ISLNK(StatOf(dir.file("dangling")).st_mode));
}

TEST(MoveFileNoReplace, MissingSourceFails) {
    TempDir dir;
    EXPECT_FALSE(MoveFileNoReplace(dir.file("missing"), dir.file("other")));
    // A failed move must not leave an empty target behind either.
    EXPECT_EQ(access(dir.file("other").c_str(), F_OK), -1);
}

TEST(MoveFileNoReplace, AcrossFileSystemsKeepsContentModeAndTimes) {
    TempDir dir;
    const auto other = TempDirOnOtherDevice(dir);
    if (!other) GTEST_SKIP() << "no second file system";
    // 3 MiB, so that the content is unlikely to pass in a single small read and write.
    const std::string from = other->write("photo.jpg", std::string(3 << 20, 'p'));
    ASSERT_EQ(chmod(from.c_str(), 0640), 0);
    SetTimes(from);
    // Taken now because the source no longer exists after the move.
    const struct stat before = StatOf(from);
    const std::string to = dir.file("photo.jpg");
    ASSERT_TRUE(MoveFileNoReplace(from, to));
    EXPECT_EQ(access(from.c_str(), F_OK), -1);
    ExpectSameModeAndTimes(StatOf(to), before);  // before reading it changes the access time
    EXPECT_EQ(ReadWholeFile(to), std::string(3 << 20, 'p'));
}

TEST(MoveFileNoReplace, AcrossFileSystemsNeverReplaces) {
    TempDir dir;
    const auto other = TempDirOnOtherDevice(dir);
    if (!other) GTEST_SKIP() << "no second file system";
    const std::string from = other->write("a.txt", "new");
    const std::string to = dir.write("a.txt", "old");
    EXPECT_FALSE(MoveFileNoReplace(from, to));
    EXPECT_EQ(ReadWholeFile(from), "new");
    EXPECT_EQ(ReadWholeFile(to), "old");
}

TEST(CopyFileNoReplace, KeepsContentModeAndTimes) {
    TempDir dir;
    // 5 MiB and three more bytes, 5,242,883 in all: the length is no multiple of a block, so a
    // lost or padded last piece would show.
    const std::string from = dir.write("a.bin", std::string(5 << 20, 'x') + "end");
    ASSERT_EQ(chmod(from.c_str(), 0751), 0);
    SetTimes(from);
    const struct stat before = StatOf(from);
    const std::string to = dir.file("b.bin");
    ASSERT_TRUE(CopyFileNoReplace(from, to));
    ExpectSameModeAndTimes(StatOf(to), before);  // before reading it changes the access time
    EXPECT_EQ(ReadWholeFile(to), ReadWholeFile(from));
}

TEST(CopyFileNoReplace, FailsWithoutTouchingAnExistingTarget) {
    TempDir dir;
    const std::string from = dir.write("a.txt", "new");
    const std::string to = dir.write("b.txt", "old");
    EXPECT_FALSE(CopyFileNoReplace(from, to));
    EXPECT_EQ(ReadWholeFile(to), "old");
}

TEST(CopyFileNoReplace, CopiesOnlyRegularFilesAndLeavesNothingBehind) {
    TempDir dir;
    dir.mkdir("folder");
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);  // would hang a blocking open
    for (const char* source : {"folder", "fifo", "missing"}) {
        SCOPED_TRACE(source);
        EXPECT_FALSE(CopyFileNoReplace(dir.file(source), dir.file("copy")));
        // Checked after each source, so a target created before the source was found unsuitable
        // would be noticed.
        EXPECT_EQ(access(dir.file("copy").c_str(), F_OK), -1);
    }
}

// The names in folder, sorted.
std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    // The iterator leaves out "." and ".." but reports other names that start with a dot, so
    // hidden temporaries show up too. Its order is unspecified, hence the sort.
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

using Xattrs = std::map<std::string, std::string>;

void SetXattrs(const std::string& path, const Xattrs& attributes) {
    // The size is passed explicitly, so an empty value is stored as an attribute of length zero.
    // Flag 0 creates the attribute or replaces it.
    for (const auto& [name, value] : attributes)
        ASSERT_EQ(setxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0), 0) << name;
}

// The user.* extended attributes of path.
Xattrs UserXattrs(const std::string& path) {
    Xattrs result;
    char names[4096];
    // On failure n is -1 and the loop does not run, which gives an empty map.
    const ssize_t n = listxattr(path.c_str(), names, sizeof names);
    // listxattr returns the names one after another, each with its closing zero byte. For "user.a"
    // and "user.bc" n is 15, and at takes the values 0, 7 and 15.
    for (ssize_t at = 0; at < n; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
        const std::string name = names + at;
        if (!name.starts_with("user.")) continue;
        // 65536 bytes is the largest attribute value Linux allows, so no value is too long for the
        // buffer; it is cut to the real size below.
        std::string value(65536, '\0');
        const ssize_t size = getxattr(path.c_str(), name.c_str(), value.data(), value.size());
        value.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
        result[name] = value;
    }
    return result;
}

// True when files in dir can have user.* extended attributes (tmpfs before Linux 6.6 cannot).
bool TakesUserXattrs(const TempDir& dir) {
    const std::string probe = dir.write("xattr-probe");
    const bool takes = setxattr(probe.c_str(), "user.probe", "1", 1, 0) == 0;
    // The probe must not stay behind, as it would appear in later listings of the folder.
    unlink(probe.c_str());
    return takes;
}

// A move or a copy, for tables that check both.
struct Transport {
    const char* name;
    OpResult (*run)(const std::string&, const std::string&);
    // Says whether the source must be gone after a successful run.
    bool removesSource;
};
// Both functions share one signature, so a test can run them through the same pointer and check
// them by the same rules.
const Transport kTransports[] = {{"copy", CopyFileNoReplace, false}, {"move", MoveFileNoReplace, true}};

TEST(CopyAndMove, KeepExtendedAttributesOwnerAndGroup) {
    TempDir dir;
    const auto other = TempDirOnOtherDevice(dir);
    const bool root = geteuid() == 0;
    const Xattrs kept = {{"user.DOSATTRIB", "0x22"}, {"user.xdg.comment", "holiday"}, {"user.empty", ""}};
    for (const Transport& transport : kTransports) {
        // The target is always in dir: the first round stays on one file system, the second
        // crosses over from the other one.
        for (const TempDir* from : {&dir, other.get()}) {
            if (!from || !TakesUserXattrs(*from)) continue;  // no second file system, or none for the source
            SCOPED_TRACE(std::string(transport.name) + (from == &dir ? " on one file system" : " across"));
            const std::string source = from->write(std::string("kept-") + transport.name, "content");
            SetXattrs(source, kept);
            // Set-ID bits must survive the change of owner, which clears them.
            if (root) {
                ASSERT_EQ(chown(source.c_str(), 1234, 5678), 0);
            }
            // 06750 adds the set-user-ID and set-group-ID bits, which are tried as root along with
            // a foreign owner; an ordinary user's file gets plain 0640.
            ASSERT_EQ(chmod(source.c_str(), root ? 06750 : 0640), 0);
            const struct stat before = StatOf(source);
            // Both rounds write into dir, so the ending 1 or 2 keeps the second from meeting the
            // first one's target, which would be refused.
            const std::string target = dir.file(std::string("target-") + transport.name + (from == &dir ? "1" : "2"));

            const OpResult r = transport.run(source, target);
            ASSERT_TRUE(r) << r.error;
            EXPECT_EQ(r.shortfall, "");
            // The whole maps are compared: an attribute that was lost, added or changed fails
            // here, and so does an empty one that was dropped.
            EXPECT_EQ(UserXattrs(target), kept);
            const struct stat after = StatOf(target);
            EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
        }
    }
}

TEST(CopyAndMove, ReportExtendedAttributesTheTargetRefuses) {
    TempDir dir;
    const auto other = TempDirOnOtherDevice(dir);
    if (!other) GTEST_SKIP() << "no second file system";
    // tmpfs takes a 10 KB value; ext4 and most disk file systems take one block at most.
    const std::string probe = dir.write("probe");
    const std::string big(10'000, 'b');
    // The test needs dir to refuse the 10,000-byte value and the other file system to accept it;
    // with any other pair nothing would be lost and there would be nothing to report.
    if (setxattr(probe.c_str(), "user.big", big.data(), big.size(), 0) == 0 ||
        setxattr(other->write("probe").c_str(), "user.big", big.data(), big.size(), 0) != 0)
        GTEST_SKIP() << "no pair of file systems where one refuses what the other holds";
    for (const Transport& transport : kTransports) {
        SCOPED_TRACE(transport.name);
        const std::string source = other->write(transport.name, "content");
        // One attribute that will not fit and one that will: the refusal of the first must not
        // keep the second from being copied.
        SetXattrs(source, {{"user.big", big}, {"user.DOSATTRIB", "0x2"}});
        const std::string target = dir.file(transport.name);

        const OpResult r = transport.run(source, target);
        // A lost attribute is a shortfall, not a failure, so the result is still a success.
        ASSERT_TRUE(r) << r.error;
        EXPECT_NE(r.shortfall.find("user.big"), std::string::npos) << r.shortfall;
        EXPECT_EQ(r.shortfall.find("DOSATTRIB"), std::string::npos) << r.shortfall;
        EXPECT_EQ(UserXattrs(target), (Xattrs{{"user.DOSATTRIB", "0x2"}}));
        EXPECT_EQ(ReadWholeFile(target), "content");
        // The move removes its source even though an attribute was lost; the copy keeps it.
        EXPECT_EQ(access(source.c_str(), F_OK) == 0, !transport.removesSource);
    }
}

TEST(CopyFileNoReplace, ReportsAnOwnerItCouldNotKeep) {
    TempDir dir;
    std::string source = "/etc/passwd";  // someone else's file an ordinary user can read
    if (geteuid() == 0) {
        // Run as root, the test makes its own foreign file: 0644 lets the unprivileged user read
        // it, and 0777 on the folder lets that user create the copy there.
        source = dir.write("source", "content");
        ASSERT_EQ(chown(source.c_str(), 1234, 5678), 0);
        ASSERT_EQ(chmod(source.c_str(), 0644), 0);
        ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    } else if (StatOf(source).st_uid == geteuid()) {
        GTEST_SKIP() << "no readable file of another user";
    }
    const std::string target = dir.file("copy");
    // An ordinary user may not give files away, so the copy ends up with a different owner and
    // must say so. The answer has two levels: empty when no unprivileged user was available,
    // otherwise the verdict of the lambda.
    const auto reported = RunUnprivileged([&] {
        const OpResult r = CopyFileNoReplace(source, target);
        return r && r.shortfall.find("owner") != std::string::npos && r.shortfall.find("not kept") != std::string::npos;
    });
    if (!reported) GTEST_SKIP() << "no unprivileged user";
    EXPECT_TRUE(*reported);
    EXPECT_EQ(ReadWholeFile(target), ReadWholeFile(source));
}

// Replaces the hook for one test.
class SourceRemovalHook {
public:
    explicit SourceRemovalHook(std::function<void(const std::string&)> hook) {
        // The hook is shared by the whole process and runs inside the move, at the point where the
        // source is about to be removed.
        test_hooks::SetBeforeSourceRemoval(std::move(hook));
    }
    // An empty function takes the hook out again, also when an ASSERT leaves the test early, so
    // that later tests are not disturbed.
    ~SourceRemovalHook() { test_hooks::SetBeforeSourceRemoval({}); }
};

TEST(MoveFileNoReplace, AcrossFileSystemsKeepsASourceChangedWhileItWasCopied) {
    TempDir dir;
    const auto other = TempDirOnOtherDevice(dir);
    if (!other) GTEST_SKIP() << "no second file system";
    struct Case {
        const char* what;
        std::function<void(const std::string&)> meanwhile;  // another program at work on the source
        const char* sourceAfter;                            // null: removed by the move
        bool shortfall;
    };
    // In each case the target must hold "version 1", the content at the time of copying. What
    // differs is whether a source that has changed since then stays, and whether that is reported.
    const Case cases[] = {
        {"untouched", [](const std::string&) {}, nullptr, false},
        {"saved over through a new file",
         [](const std::string& p) {
             // The temporary stream is closed at the end of this statement, so the new version is
             // fully written before the rename puts it in place.
             std::ofstream(p + ".new") << "version 2";
             std::rename((p + ".new").c_str(), p.c_str());
         },
         "version 2", true},
        {"written in place", [](const std::string& p) { std::ofstream(p, std::ios::app) << " and more"; },
         "version 1 and more", true},
        {"removed", [](const std::string& p) { std::remove(p.c_str()); }, nullptr, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string source = other->write("doc" + std::to_string(++n), "version 1");
        const std::string target = dir.file("doc" + std::to_string(n));
        // Made anew in each round and after the source is written, so it acts on this round's file
        // alone.
        SourceRemovalHook hook(c.meanwhile);

        const OpResult r = MoveFileNoReplace(source, target);
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(ReadWholeFile(target), "version 1");
        if (c.sourceAfter)
            EXPECT_EQ(ReadWholeFile(source), c.sourceAfter);
        else
            EXPECT_EQ(access(source.c_str(), F_OK), -1);
        // A source that someone else removed leaves nothing to report; one that was kept because
        // it had changed does.
        EXPECT_EQ(!r.shortfall.empty(), c.shortfall) << r.shortfall;
        if (c.shortfall) {
            // The message must name the source path, so that the user can find the version that
            // was left there.
            EXPECT_NE(r.shortfall.find(source), std::string::npos) << r.shortfall;
        }
    }
}

TEST(CopyAndMove, FailedCopyLeavesNeitherTheNameNorATemporary) {
    TempDir dir;
    const auto other = TempDirOnOtherDevice(dir);
    const TempDir sources;
    const TempDir& from = other ? *other : sources;
    const std::string target = dir.mkdir("target");
    // A file size limit makes the writing fail midway.
    struct sigaction ignore {}, saved {};
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the copy has to handle.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &saved), 0);
    rlimit limit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit falls to 1 MiB. The hard limit stays as it was, since an ordinary
    // process could not raise it again.
    const rlimit small{1 << 20, limit.rlim_max};
    for (const Transport& transport : kTransports) {
        SCOPED_TRACE(transport.name);
        // The 3 MiB source has to be written before the limit is lowered, or the test's own write
        // would fail.
        const std::string source = from.write(transport.name, std::string(3 << 20, 'z'));
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const OpResult r = transport.run(source, target + "/" + transport.name);
        // Put back before the checks, so that nothing else the test program writes runs into the
        // limit.
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        EXPECT_FALSE(r);
        // The folder must be completely empty, which rules out a partial file under the final name
        // and a temporary under any other.
        EXPECT_EQ(Listing(target), std::vector<std::string>{});
        EXPECT_EQ(StatOf(source).st_size, 3 << 20);
    }
    sigaction(SIGXFSZ, &saved, nullptr);
}

TEST(CopyAndMove, KilledMidwayLeavesNothingUnderTheFinalName) {
    TempDir dir;
    const auto other = TempDirOnOtherDevice(dir);
    if (!other) GTEST_SKIP() << "/dev/shm and the temporary folder are one file system";
    // 200 MiB, large enough that the parent has a fair chance of catching the copy halfway.
    constexpr off_t kSize = 200 << 20;
    const std::string source = other->file("big.bin");
    {
        const int fd = open(source.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        const std::string chunk(1 << 20, 'k');
        for (off_t done = 0; done < kSize; done += static_cast<off_t>(chunk.size()))
            ASSERT_EQ(write(fd, chunk.data(), chunk.size()), static_cast<ssize_t>(chunk.size()));
        close(fd);
    }
    for (const Transport& transport : kTransports) {
        SCOPED_TRACE(transport.name);
        const std::string target = dir.mkdir(transport.name);
        const std::string final = target + "/big.bin";
        const pid_t child = fork();
        // _exit ends the child without running exit handlers or flushing output buffers inherited
        // from the parent, which would otherwise print twice.
        if (child == 0) _exit(transport.run(source, final) ? 0 : 1);
        // Kill the child as soon as a part of the copy is on disk.
        bool caught = false;
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
             !caught && std::chrono::steady_clock::now() < until;) {
            // Looks at every name in the folder, since the part already written may stand under a
            // temporary name.
            for (const auto& e : fs::directory_iterator(target)) {
                // The file may be renamed or removed between the listing and this call; the error
                // code turns that into another try instead of an exception.
                std::error_code ec;
                const auto size = fs::file_size(e.path(), ec);
                // Zero means that nothing has been written yet, and the full size that the copy
                // may be complete; a size between the two shows a copy under way.
                if (!ec && size > 0 && size < static_cast<std::uintmax_t>(kSize)) caught = true;
            }
            if (!caught) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Sent even when nothing was caught, so that waitpid cannot hang. The process number is
        // still the child's, because it is not given to another process before waitpid collects
        // it.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that ended by itself just before the signal counts as not caught: its finished
        // copy rightly has the final name.
        if (!caught || !WIFSIGNALED(status)) GTEST_SKIP() << "the copy ended before it could be killed midway";
        EXPECT_EQ(access(final.c_str(), F_OK), -1) << "a partial copy stands under the final name";
        // For the move this is the essential part: the source must still be whole, as the target
        // never came to be.
        EXPECT_EQ(StatOf(source).st_size, kSize);
    }
}

// On file systems without RENAME_NOREPLACE (and, on exFAT, without hard links) every way a
// file is given a new name still works and still never replaces what is there, and nothing
// of the way it went (a placeholder, a temporary) stays behind.
TEST(FileSystemsWithoutAtomicNoReplace, RenameMoveAndCopyWorkAndNeverReplace) {
    // Collects the reason for each kind that could not be mounted; it is shown only if none could.
    std::string skipped;
    int mounted = 0;
    for (const ImageMount::Kind kind : {ImageMount::Kind::ExFat, ImageMount::Kind::Ntfs}) {
        const ImageMount mount(kind);
        if (!mount.Mounted()) {
            skipped += std::string(NameOf(kind)) + ": " + mount.SkipReason() + "; ";
            continue;
        }
        ++mounted;
        SCOPED_TRACE(NameOf(kind));
        TempDir local;
        const std::string a = mount.Write("a.txt", "A"), b = mount.Write("b.txt", "B");
        const std::string c = mount.File("c.txt");

        const OpResult renamed = RenameNoReplace(a, c);
        ASSERT_TRUE(renamed) << renamed.error;
        EXPECT_EQ(ReadWholeFile(c), "A");
        EXPECT_EQ(access(a.c_str(), F_OK), -1);
        // The three attempts run in the order written, all on the same pair of names. Each must be
        // refused and leave c where it is, or the next would fail for a different reason.
        for (const auto& refused : {RenameNoReplace(c, b), MoveFileNoReplace(c, b), CopyFileNoReplace(c, b)}) {
            EXPECT_FALSE(refused);
            // The error number must be EEXIST for all three, so that callers can tell a taken name
            // from other failures.
            EXPECT_EQ(refused.errorNumber, EEXIST) << refused.error;
        }
        EXPECT_EQ(ReadWholeFile(b), "B");
        EXPECT_EQ(ReadWholeFile(c), "A");

        const OpResult copied = CopyFileNoReplace(c, mount.File("d.txt"));
        ASSERT_TRUE(copied) << copied.error;
        EXPECT_EQ(ReadWholeFile(mount.File("d.txt")), "A");
        // Moves out of the mounted image and then into it, as each direction creates the new name
        // on a different file system.
        const OpResult out = MoveFileNoReplace(c, local.file("c.txt"));
        ASSERT_TRUE(out) << out.error;
        const OpResult in = MoveFileNoReplace(local.write("e.txt", "E"), mount.File("e.txt"));
        ASSERT_TRUE(in) << in.error;
        EXPECT_EQ(ReadWholeFile(local.file("c.txt")), "A");
        EXPECT_EQ(ReadWholeFile(mount.File("e.txt")), "E");
        EXPECT_EQ(access(local.file("e.txt").c_str(), F_OK), -1);
        // a.txt became c.txt, which moved out; d.txt was copied and e.txt moved in. A placeholder
        // or temporary left behind would appear as an extra name.
        EXPECT_EQ(Listing(mount.Path()), (std::vector<std::string>{"b.txt", "d.txt", "e.txt"}));
    }
    if (mounted == 0) GTEST_SKIP() << skipped;
}

// A program that saves a new version of the file while it is moved to another file system
// (write a new file, rename it over the old name) must not lose that version, whenever the
// save falls. The source lies deep, so that each look at its path takes a while; the save
// comes at a random moment after the copy has appeared at the target.
TEST(MoveFileNoReplace, AcrossFileSystemsNeverLosesASaveThatCrossesTheRemoval) {
    TempDir dir;
    const auto other = TempDirOnOtherDevice(dir);
    if (!other) GTEST_SKIP() << "no second file system";
    std::string deep = dir.path();
    // Each round adds 41 characters. From a path of 20 characters it takes 73 rounds to reach
    // 3013, which leaves room for the file names below the Linux path limit of 4096.
    for (int i = 0; deep.size() < 3000; ++i) deep += "/" + std::string(40, static_cast<char>('a' + i % 26));
    fs::create_directories(deep);
    // Not blocking, so that the saver can poll it: waking a sleeping thread would add a delay of
    // its own to the random one.
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    // IN_MOVED_TO reports a file renamed into the folder, which is how the finished copy gets its
    // name at the target.
    ASSERT_GE(inotify_add_watch(watch, other->path().c_str(), IN_MOVED_TO), 0);
    // How long one look at the deep path takes: the saves are spread over a few of them.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) {
        struct stat st {};
        stat(deep.c_str(), &st);
    }
    // The average of the 20 looks in microseconds, but at least 1, so that the range of delays
    // below never shrinks to zero.
    const auto look = std::max<std::int64_t>(
        1, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count() / 20);
    // A fixed seed gives the same sequence of random numbers on each run; the delays still scale
    // with the measured look.
    std::mt19937 random(12345);
    int lost = 0;
    constexpr int kTrials = 150;
    for (int trial = 0; trial < kTrials; ++trial) {
        const std::string source = deep + "/doc" + std::to_string(trial) + ".txt";
        { std::ofstream(source) << "version 1"; }
        const std::string target = other->file("doc" + std::to_string(trial) + ".txt");
        // Between zero and two looks, so that over the trials the saves fall before, during and
        // after the check and removal of the source.
        const auto delay = std::chrono::microseconds(std::uniform_int_distribution<std::int64_t>(0, 2 * look)(random));
        // The new version is written beforehand and renamed by names in the held folder: the
        // save itself takes no time of its own.
        const std::string name = "doc" + std::to_string(trial) + ".txt";
        { std::ofstream(source + ".new") << "version 2"; }
        // Holding the folder open lets renameat work with short names and skip the walk down the
        // long path, which would blur the moment of the save.
        const int folder = open(deep.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(folder, 0);
        std::thread saver([&] {
            char events[4096];
            // A read of an empty queue returns -1 and the loop tries again. After ten seconds the
            // thread gives up without saving, so a failed move cannot hang the test.
            for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                 read(watch, events, sizeof events) <= 0;)  // waits, awake, until the copy is in place
                if (std::chrono::steady_clock::now() > giveUp) return;
            // Spins instead of sleeping, since a sleep may overrun a delay of a few microseconds
            // by far.
            for (const auto until = std::chrono::steady_clock::now() + delay; std::chrono::steady_clock::now() < until;) {
            }
            renameat(folder, (name + ".new").c_str(), folder, name.c_str());
        });
        const OpResult r = MoveFileNoReplace(source, target);
        // Joined before any ASSERT can leave the function, because destroying a thread that is
        // still joinable ends the program. It also makes sure the save is done before the source
        // is read.
        saver.join();
        close(folder);
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(ReadWholeFile(target), "version 1");
        // The save is lost when the source is gone or does not hold the new version. Losses are
        // counted, not reported one by one, to give a single figure at the end.
        if (access(source.c_str(), F_OK) != 0 || ReadWholeFile(source) != "version 2") ++lost;
    }
    close(watch);
    EXPECT_EQ(lost, 0) << "of " << kTrials << " saves; look " << look;
    // Nothing but the saved versions is left in the source's folder: no private name.
    std::vector<std::string> expected;
    for (int trial = 0; trial < kTrials; ++trial) expected.push_back("doc" + std::to_string(trial) + ".txt");
    // Listing sorts as text, where "doc10.txt" comes before "doc2.txt", so the expected names need
    // the same order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(deep), expected);
}

// The text form of the access control list of path ("" when it has none of its own).
std::string AclText(const std::string& path) {
    acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    if (!acl) return "";
    // The entries are joined by commas into one line. The library allocates the text, and acl_free
    // releases it just as it does the list.
    char* text = acl_to_any_text(acl, nullptr, ',', 0);
    std::string result = text ? text : "";
    acl_free(text);
    acl_free(acl);
    return result;
}

bool SetAcl(const std::string& path, const char* text, acl_type_t type = ACL_TYPE_ACCESS) {
    acl_t acl = acl_from_text(text);
    // False both when the text cannot be read as a list and when the file system refuses it; the
    // callers use that to skip.
    const bool set = acl && acl_set_file(path.c_str(), type, acl) == 0;
    if (acl) acl_free(acl);
    return set;
}

// A user other than this one, whom an access control list can name.
constexpr const char* kOtherUser = "65534";

TEST(CopyAndMove, KeepTheAccessControlListAndNeverWidenPermissions) {
    TempDir dir;
    const auto other = TempDirOnOtherDevice(dir);
    // Owner read-write, a named user read-write, the owning group and others nothing: the
    // mode shows the list's mask (rw) in the group's place.
    const std::string list = std::string("user::rw-,user:") + kOtherUser + ":rw-,group::---,mask::rw-,other::---";
    // Tried on a probe in dir, the target's file system: without lists there, nothing could be
    // kept.
    if (!SetAcl(dir.write("probe"), list.c_str())) GTEST_SKIP() << "no access control lists here";
    for (const Transport& transport : kTransports) {
        for (const TempDir* from : {&dir, other.get()}) {
            if (!from) continue;
            SCOPED_TRACE(std::string(transport.name) + (from == &dir ? " on one file system" : " across"));
            const std::string source = from->write(std::string("acl-") + transport.name, "secret");
            if (!SetAcl(source, list.c_str())) continue;  // the other file system has no lists
            // Read back from the source instead of using the text above, as the library writes
            // lists in a form of its own.
            const std::string expected = AclText(source);
            const std::string target = dir.file(std::string("acl-target-") + transport.name + (from == &dir ? "1" : "2"));

            const OpResult r = transport.run(source, target);
            ASSERT_TRUE(r) << r.error;
            EXPECT_EQ(r.shortfall, "");
            EXPECT_EQ(AclText(target), expected);
            // The owner's rw gives 6, the mask's rw gives 6 in the group's place, and others get
            // 0, although the owning group's own entry grants nothing.
            EXPECT_EQ(StatOf(target).st_mode & 0777, 0660u);
        }
    }
}

// A default list of the target folder gives new files rights the source never had: the
// copy takes its source's rights, not the folder's.
TEST(CopyAndMove, GiveNoRightsOfTheTargetFoldersDefaultList) {
    TempDir dir;
    const auto other = TempDirOnOtherDevice(dir);
    const std::string target = dir.mkdir("shared");
    const std::string folderDefault = std::string("user::rwx,user:") + kOtherUser + ":rwx,group::rwx,mask::rwx,other::r-x";
    // A default list applies to files created in the folder later, so it has to be set before the
    // transports run.
    if (!SetAcl(target, folderDefault.c_str(), ACL_TYPE_DEFAULT)) GTEST_SKIP() << "no access control lists here";
    for (const Transport& transport : kTransports) {
        for (const TempDir* from : {&dir, other.get()}) {
            if (!from) continue;
            SCOPED_TRACE(std::string(transport.name) + (from == &dir ? " on one file system" : " across"));
            const std::string source = from->write(std::string("plain-") + transport.name, "private");
            ASSERT_EQ(chmod(source.c_str(), 0640), 0);
            const std::string copy = target + "/" + transport.name + (from == &dir ? "1" : "2");

            const OpResult r = transport.run(source, copy);
            ASSERT_TRUE(r) << r.error;
            // With the mode applied but the inherited list left in place, the named user could
            // still have rights, so the list is examined as well.
            EXPECT_EQ(StatOf(copy).st_mode & 07777, 0640u);
            acl_t acl = acl_get_file(copy.c_str(), ACL_TYPE_ACCESS);
            ASSERT_NE(acl, nullptr);
            // acl_equiv_mode returns 0 when the nine permission bits express the whole list, which
            // means that no named user or mask is left.
            EXPECT_EQ(acl_equiv_mode(acl, nullptr), 0) << AclText(copy);  // owner, group and others only
            acl_free(acl);
        }
    }
}

// Where the target file system has no access control lists, the copy gets no more than
// the owner's and the owning group's own rights, and the list is reported as not kept.
TEST(CopyAndMove, WithoutListsOnTheTargetKeepTheNarrowestMode) {
    TempDir dir;
    const ImageMount mount(ImageMount::Kind::Ramfs);
    if (!mount.Mounted()) GTEST_SKIP() << mount.SkipReason();
    // The group's own entry is r-- while the mask is rw-, so the source shows mode 0660. Copying
    // that mode without the list would give the group write access it never had.
    const std::string list = std::string("user::rw-,user:") + kOtherUser + ":rw-,group::r--,mask::rw-,other::---";
    for (const Transport& transport : kTransports) {
        SCOPED_TRACE(transport.name);
        const std::string source = dir.write(std::string("acl-") + transport.name, "secret");
        if (!SetAcl(source, list.c_str())) GTEST_SKIP() << "no access control lists here";
        const std::string target = mount.File(transport.name);

        const OpResult r = transport.run(source, target);
        ASSERT_TRUE(r) << r.error;
        // The content arrives and the run succeeds; the missing list is reported in the shortfall.
        EXPECT_NE(r.shortfall.find("access control list was not kept"), std::string::npos) << r.shortfall;
        EXPECT_EQ(StatOf(target).st_mode & 0777, 0640u);  // not the mask's rw for the group
        EXPECT_EQ(ReadWholeFile(target), "secret");
    }
}

// Root keeps the attributes of the system's name spaces too, not only user.*.
TEST(CopyAndMove, AsRootKeepTrustedAndSecurityAttributes) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may write trusted.* attributes";
    TempDir dir;
    const auto other = TempDirOnOtherDevice(dir);
    const Xattrs kept = {{"trusted.brixtol-test", "t"}, {"security.brixtol-test", "s"}, {"user.DOSATTRIB", "0x2"}};
    for (const Transport& transport : kTransports) {
        for (const TempDir* from : {&dir, other.get()}) {
            if (!from) continue;
            SCOPED_TRACE(std::string(transport.name) + (from == &dir ? " on one file system" : " across"));
            const std::string source = from->write(std::string("sys-") + transport.name, "x");
            // Stays true only while each attribute is accepted. After the first refusal no more
            // are tried, and this source folder is left out.
            bool takes = true;
            for (const auto& [name, value] : kept)
                takes = takes && setxattr(source.c_str(), name.c_str(), value.data(), value.size(), 0) == 0;
            if (!takes) continue;
            const std::string target = dir.file(std::string("sys-target-") + transport.name + (from == &dir ? "1" : "2"));

            const OpResult r = transport.run(source, target);
            ASSERT_TRUE(r) << r.error;
            EXPECT_EQ(r.shortfall, "");
            for (const auto& [name, value] : kept) {
                // The values are at most three bytes long. A missing attribute makes n negative
                // and is compared as an empty string, which matches none of them.
                char got[16] = {};
                const ssize_t n = getxattr(target.c_str(), name.c_str(), got, sizeof got);
                EXPECT_EQ(std::string(got, n < 0 ? 0 : static_cast<std::size_t>(n)), value) << name;
            }
        }
    }
}

TEST(SetFileTimes, SetsAccessAndWriteWithFullPrecision) {
    TempDir dir;
    const std::string path = dir.write("a.txt");
    // The nanoseconds count forward from the second even before 1970, so -86,400 s and 0.9 s is 31
    // December 1969, 00:00:00.9 UTC.
    const timespec accessed{1'234'567'890, 123'456'700}, written{-86'400, 900'000'000};  // one before 1970
    const SetTimesResult r =
        SetFileTimes(path, FileTimeFromTimespec(written), FileTimeFromTimespec(accessed), FileTimeFromTimespec(written), true);
    EXPECT_TRUE(r.times) << r.times.error;
    // The creation time is reported apart from the others: here it was not set, and the call still
    // counts as a success.
    EXPECT_FALSE(r.createdSet);
    const struct stat st = StatOf(path);
    EXPECT_EQ(st.st_atim.tv_sec, accessed.tv_sec);
    EXPECT_EQ(st.st_atim.tv_nsec, accessed.tv_nsec);
    EXPECT_EQ(st.st_mtim.tv_sec, written.tv_sec);
    EXPECT_EQ(st.st_mtim.tv_nsec, written.tv_nsec);
    // A missing file gives a failed result and must not be created or end the test with an
    // exception.
    EXPECT_FALSE(SetFileTimes(dir.file("missing"), 0, 0, 0, false).times);
}

TEST(TempDirectory, FromTmpdirWithoutFinalSlash) {
    const ScopedEnv tmpdir("TMPDIR");
    struct Case {
        const char* tmpdir;  // null: unset
        const char* expected;
    };
    // A final slash is dropped, except from "/" itself, which would become empty. An empty
    // variable counts like an unset one, and both give /tmp.
    const Case cases[] = {{"/var/tmp/", "/var/tmp"}, {"/x/y", "/x/y"}, {"", "/tmp"}, {nullptr, "/tmp"}, {"/", "/"}};
    for (const Case& c : cases) {
        tmpdir.Set(c.tmpdir);
        EXPECT_EQ(TempDirectory(), c.expected);
    }
}

}  // namespace
}  // namespace brx
