#include "filelist/add_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/file_attributes.h"
#include "tests/support/temp_dir.h"

namespace brx {
namespace {

using test::TempDir;

TEST(AddFile, TakesTheSnapshotOfARegularFile) {
    TempDir tmp;
    const std::string path = tmp.write("Pictures/Venice.JPG", "12345");
    TBrxFiles files;
    ASSERT_TRUE(AddFile(files, path));
    ASSERT_EQ(files.Count(), 1u);
    const TBrxFile& f = files.Items(0);
    EXPECT_FALSE(f.Busy);
    EXPECT_EQ(f.Dir, tmp.file("Pictures"));  // the case is kept
    EXPECT_EQ(f.BaseName, "Venice");
    EXPECT_EQ(f.Extension, "JPG");
    EXPECT_EQ(f.Size, 5u);
    EXPECT_TRUE(f.Attributes & FILE_ATTRIBUTE_ARCHIVE);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(f.Written, FileTimeFromTimespec(st.st_mtim));
    EXPECT_EQ(f.Accessed, FileTimeFromTimespec(st.st_atim));
    EXPECT_NE(f.Created, 0u);
    EXPECT_EQ(f.FullPath(), path);
}

TEST(AddFile, KeepsAllSixtyFourBitsOfTheSize) {
    TempDir tmp;
    const std::string path = tmp.write("big.bin");
    const std::uint64_t size = (std::uint64_t{1} << 32) + 7;
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(size)), 0);  // sparse: costs no space
    TBrxFiles files;
    ASSERT_TRUE(AddFile(files, path));
    EXPECT_EQ(files.Items(0).Size, size);
}

TEST(AddFile, ALockedFileBecomesABusyEntryWithZeros) {
    TempDir tmp;
    const std::string path = tmp.write("locked.txt", "data");
    const int holder = open(path.c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    TBrxFiles files;
    EXPECT_TRUE(AddFile(files, path));
    close(holder);
    ASSERT_EQ(files.Count(), 1u);
    const TBrxFile& f = files.Items(0);
    EXPECT_TRUE(f.Busy);
    EXPECT_EQ(f.BaseName, "locked");
    EXPECT_EQ(f.Size + f.Attributes + f.Created + f.Accessed + f.Written, 0u);
}

TEST(AddFile, AddsNothingForWhatIsNoRegularFile) {
    TempDir tmp;
    tmp.mkdir("folder");
    const std::string fifo = tmp.file("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // opening it would block: it must not be opened
    ASSERT_EQ(symlink("nowhere", tmp.file("dangling").c_str()), 0);
    tmp.write("plain.txt");
    const std::string paths[] = {tmp.file("folder"), tmp.file("folder/"), fifo,
                                 tmp.file("dangling"), tmp.file("missing.txt"),
                                 tmp.file("plain.txt/"), "plain.txt", "", "/dev/null"};
    TBrxFiles files;
    for (const std::string& p : paths) EXPECT_FALSE(AddFile(files, p)) << p;
    EXPECT_EQ(files.Count(), 0u);
}

TEST(AddFile, AddsTheSamePathTwice) {
    TempDir tmp;
    const std::string path = tmp.write("twice.txt");
    TBrxFiles files;
    AddFile(files, path);
    AddFile(files, path);
    ASSERT_EQ(files.Count(), 2u);
    EXPECT_EQ(files.Items(0).FullPath(), files.Items(1).FullPath());
}

// Holds an exclusive flock on a file from a child process until destroyed, as another
// program working on the file would.
class ChildLock {
public:
    explicit ChildLock(const std::string& path) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(release_), 0);
        pid_ = fork();
        if (pid_ == 0) {
            close(release_[1]);
            const int fd = open(path.c_str(), O_RDONLY);
            const char locked = fd >= 0 && flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            if (write(ready[1], &locked, 1) != 1) _exit(1);
            char ignored;
            while (read(release_[0], &ignored, 1) > 0) {}  // until the parent closes its end
            _exit(0);
        }
        close(ready[1]);
        close(release_[0]);
        char locked = 'n';
        EXPECT_EQ(read(ready[0], &locked, 1), 1);
        EXPECT_EQ(locked, 'y');
        close(ready[0]);
    }
    ~ChildLock() {
        close(release_[1]);
        waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = -1;
    int release_[2] = {-1, -1};
};

auto Fields(const TBrxFile& f) {
    return std::tie(f.Busy, f.Dir, f.BaseName, f.Extension, f.Size, f.Attributes, f.Created, f.Accessed,
                    f.Written);
}

TEST(AddFiles, AddsWhatAddFileAddsOneByOneInTheSameOrder) {
    TempDir tmp;
    const std::string busy = tmp.write("busy.txt", "held");
    const std::string shared = tmp.write("shared.dat", "same file");
    ASSERT_EQ(link(shared.c_str(), tmp.file("hardlink.dat").c_str()), 0);
    ASSERT_EQ(mkfifo(tmp.file("pipe").c_str(), 0600), 0);
    tmp.mkdir("folder");
    const std::string readOnly = tmp.write("ro.txt", "r");
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    // One of every kind, then the same paths again and again: a batch big enough for
    // several threads, where one file is often probed by two of them at once.
    const std::vector<std::string> kinds = {
        tmp.write("plain.txt", "12345"), busy, shared, tmp.file("hardlink.dat"), tmp.file("pipe"),
        tmp.file("folder"), tmp.file("missing.txt"), "no-slash.txt", tmp.file("folder/"), readOnly,
        tmp.write("noext", "x"), tmp.write("dot.", "x"), tmp.write(".hidden", "x"), "/", "/dev/null",
        tmp.path() + "//plain.txt", tmp.file("plain.txt") + std::string(1, '\0') + "x", tmp.file("./noext")};
    std::vector<std::string> paths;
    for (std::size_t i = 0; paths.size() < 300; ++i) {
        paths.push_back(kinds[i % kinds.size()]);
        if (i % 3 == 0) paths.push_back(shared);
    }
    const ChildLock lock(busy);

    TBrxFiles oneByOne, batch;
    std::size_t added = 0;
    for (const std::string& p : paths) added += AddFile(oneByOne, p);
    EXPECT_EQ(AddFiles(batch, paths), added);
    ASSERT_EQ(batch.Count(), oneByOne.Count());
    for (std::size_t i = 0; i < batch.Count(); ++i)
        EXPECT_EQ(Fields(batch.Items(i)), Fields(oneByOne.Items(i))) << i << ": " << batch.Items(i).FullPath();

    std::size_t busyEntries = 0;
    for (std::size_t i = 0; i < batch.Count(); ++i) busyEntries += batch.Items(i).Busy;
    EXPECT_EQ(busyEntries, static_cast<std::size_t>(std::count(paths.begin(), paths.end(), busy)));
}

// A search's batch: one folder, long enough to be shared out in blocks that each hold the
// folder open, with files that vanished since the listing and a busy one among them.
TEST(AddFiles, ProbesALongBatchOfOneFolderAsOneByOne) {
    TempDir tmp;
    std::vector<std::string> paths;
    for (int i = 0; i < 700; ++i) {
        const std::string name = "IMG_" + std::to_string(1000 + i) + ".jpg";
        paths.push_back(i % 97 == 5 ? tmp.file(name) : tmp.write(name, std::string(i % 13, 'x')));
    }
    ASSERT_EQ(chmod(paths[40].c_str(), 0444), 0);
    const ChildLock lock(paths[333]);
    for (const bool listedAsRegular : {false, true}) {
        TBrxFiles oneByOne, batch;
        for (const std::string& p : paths) AddFile(oneByOne, p);
        EXPECT_EQ(AddFiles(batch, paths, listedAsRegular), oneByOne.Count());
        ASSERT_EQ(batch.Count(), 700u - 8u);
        for (std::size_t i = 0; i < batch.Count(); ++i)
            EXPECT_EQ(Fields(batch.Items(i)), Fields(oneByOne.Items(i))) << i << ": " << batch.Items(i).FullPath();
        EXPECT_TRUE(batch.Items(333 - 4).Busy);  // after the 4 vanished before it
        EXPECT_EQ(batch.Items(333 - 4).BaseName, "IMG_1333");
    }
}

// Runs of every length, of several folders in turn, so that the blocks the threads take
// begin and end inside runs: each entry must still get its own name and its own probe.
TEST(AddFiles, KeepsTheOrderOfABatchOfManyFoldersSharedOutInBlocks) {
    TempDir tmp;
    const std::vector<std::string> folders = {"a", "b", "c/d"};
    std::vector<std::string> paths;
    PathBatch batch;
    for (std::size_t run = 0, n = 0; paths.size() < 3000; ++run) {
        const std::string& folder = folders[run % folders.size()];
        for (std::size_t i = 0; i <= run % 40; ++i, ++n) {
            const std::string name = "f" + std::to_string(n) + (n % 3 ? ".jpg" : n % 2 ? "" : ".txt");
            paths.push_back(n % 101 == 7 ? tmp.file(folder + "/" + name) : tmp.write(folder + "/" + name, std::string(n % 23, 'x')));
            batch.AddPath(paths.back());
        }
    }
    ASSERT_GT(batch.Runs(), 100u);
    TBrxFiles oneByOne, fromBatch, fromPaths;
    for (const std::string& p : paths) AddFile(oneByOne, p);
    EXPECT_EQ(AddFiles(fromBatch, batch, true), oneByOne.Count());
    EXPECT_EQ(AddFiles(fromPaths, paths), oneByOne.Count());
    ASSERT_LT(oneByOne.Count(), paths.size());  // the missing ones are not added
    for (const TBrxFiles* files : {&fromBatch, &fromPaths}) {
        ASSERT_EQ(files->Count(), oneByOne.Count());
        for (std::size_t i = 0; i < files->Count(); ++i) {
            EXPECT_EQ(Fields(files->Items(i)), Fields(oneByOne.Items(i))) << i << ": " << files->Items(i).FullPath();
            EXPECT_EQ(files->Items(i).Identity, oneByOne.Items(i).Identity) << i;
        }
    }
}

// A search's batches added while the next is gathered: the same entries in the same order as
// batch after batch; a batch still being probed when the adder goes adds nothing.
TEST(FoundFilesAdder, AddsTheBatchesInOrderWhileTheNextIsGathered) {
    TempDir tmp;
    std::vector<PathBatch> batches(6);
    for (std::size_t b = 0; b < batches.size(); ++b) {
        const std::size_t files = b % 2 ? 700 : 20;  // small batches are added at once
        for (std::size_t i = 0; i < files; ++i)
            batches[b].AddPath(tmp.write("d" + std::to_string(i % 3) + "/b" + std::to_string(b) + "_" + std::to_string(i) +
                                         (i % 5 ? ".jpg" : ""), std::string(i % 7, 'x')));
        batches[b].AddPath(tmp.file("gone.jpg"));
    }
    TBrxFiles expected, found;
    for (const PathBatch& batch : batches) AddFiles(expected, batch, true);
    {
        FoundFilesAdder adder(found, true);
        for (const PathBatch& batch : batches) {
            PathBatch handedOn = batch;  // the search reuses its batch once it is handed on
            adder.Add(handedOn);
            handedOn.clear();
            handedOn.AddPath("/nothing/here");
        }
        adder.Finish();
        adder.Finish();  // nothing more
    }
    ASSERT_EQ(found.Count(), expected.Count());
    for (std::size_t i = 0; i < found.Count(); ++i)
        EXPECT_EQ(Fields(found.Items(i)), Fields(expected.Items(i))) << i << ": " << found.Items(i).FullPath();

    TBrxFiles unfinished;
    {
        FoundFilesAdder adder(unfinished, true);
        adder.Add(batches[0]);
        adder.Add(batches[1]);
    }
    EXPECT_EQ(unfinished.Count(), 20u);  // the first batch, added when the second came
    TBrxFiles after;  // the pool serves the next caller
    EXPECT_EQ(AddFiles(after, batches[1]), 700u);
}

}  // namespace
}  // namespace brx
