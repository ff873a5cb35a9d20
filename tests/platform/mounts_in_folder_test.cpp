#include "platform/mounts_in_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/unique_fd.h"
#include "tests/support/temp_dir.h"

namespace brx {
namespace {

using test::TempDir;

// The mount table is read once and kept: a mount made or removed afterwards must still be
// seen at the next question. Tried in a mount namespace of a child's own, which also checks
// that a table read before entering it is not taken for the new namespace's.
TEST(MountsInFolder, FollowTheMountTableAsItChanges) {
    TempDir tmp;
    tmp.write("dir/beneath");
    tmp.write("other/plain");
    tmp.write("mounted");
    {
        const UniqueFd dir(open(tmp.file("dir").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        ASSERT_FALSE(MaybeHoldsMountPoint(dir.Get()));  // the table of this namespace, now kept
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
        const UniqueFd dir(open(tmp.file("dir").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        const UniqueFd other(open(tmp.file("other").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        int failures = 0;
        failures += MaybeHoldsMountPoint(dir.Get());
        if (mount(tmp.file("mounted").c_str(), tmp.file("dir/beneath").c_str(), nullptr, MS_BIND, nullptr) != 0)
            _exit(77);
        failures += !MaybeHoldsMountPoint(dir.Get());
        failures += MaybeHoldsMountPoint(other.Get());  // a sibling folder holds none
        failures += !MaybeHoldsMountPoint(dir.Get());   // asked again: from the kept table
        if (umount(tmp.file("dir/beneath").c_str()) != 0) _exit(77);
        failures += MaybeHoldsMountPoint(dir.Get());
        _exit(failures == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace of its own can be made here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace brx
