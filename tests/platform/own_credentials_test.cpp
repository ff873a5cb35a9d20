/*
 * Takes a snapshot of a thread's user and group IDs, supplementary groups, capability sets and
 * keep-capabilities flag before and after TakeOwnCredentials, and requires the two to be equal.
 * The snapshots ask the system directly, so the comparison doesn't lean on the code under test.
 * Both settings of the flag are tried, one after the other.
 */
#include "platform/own_credentials.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace brx {
namespace {

// Everything that decides what the calling thread may do.
struct Credentials {
    uid_t uid[3]{};
    gid_t gid[3]{};
    std::vector<gid_t> groups;
    std::array<__u32, 6> capabilities{};  // effective, permitted, inheritable of two words
    int keepCaps = -1;

    static Credentials OfThisThread() {
        Credentials c;
        getresuid(&c.uid[0], &c.uid[1], &c.uid[2]);
        getresgid(&c.gid[0], &c.gid[1], &c.gid[2]);
        // With a size of 0, getgroups stores nothing and returns the count, which sizes the buffer
        // for the second call.
        c.groups.resize(static_cast<std::size_t>(getgroups(0, nullptr)));
        getgroups(static_cast<int>(c.groups.size()), c.groups.data());
        // Version 3 splits each 64-bit set into two 32-bit words, hence two data elements. A pid
        // of 0 means the calling thread.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        if (syscall(SYS_capget, &header, data) == 0)
            c.capabilities = {data[0].effective, data[0].permitted, data[0].inheritable,
                              data[1].effective, data[1].permitted, data[1].inheritable};
        c.keepCaps = prctl(PR_GET_KEEPCAPS, 0L, 0L, 0L, 0L);
        return c;
    }
    friend bool operator==(const Credentials& a, const Credentials& b) {
        return std::equal(a.uid, a.uid + 3, b.uid) && std::equal(a.gid, a.gid + 3, b.gid) &&
               std::tie(a.groups, a.capabilities, a.keepCaps) == std::tie(b.groups, b.capabilities, b.keepCaps);
    }
};

// A thread's own copy holds the values it had, whichever way its keep-capabilities flag is
// set, and the thread still opens files as before.
TEST(OwnCredentials, CopyKeepsEveryValue) {
    for (const int keepCaps : {0, 1}) {
        SCOPED_TRACE(keepCaps);
        // The flag belongs to a thread, so a short-lived one keeps the change away from the test
        // runner.
        std::thread([keepCaps] {
            ASSERT_EQ(prctl(PR_SET_KEEPCAPS, static_cast<unsigned long>(keepCaps), 0L, 0L, 0L), 0);
            const Credentials before = Credentials::OfThisThread();
            ASSERT_EQ(before.keepCaps, keepCaps);
            EXPECT_TRUE(TakeOwnCredentials());
            EXPECT_TRUE(Credentials::OfThisThread() == before);
            const int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
            EXPECT_GE(fd, 0);
            if (fd >= 0) close(fd);
        }).join();
    }
}

}  // namespace
}  // namespace brx
