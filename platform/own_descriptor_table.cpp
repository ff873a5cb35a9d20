#include "platform/own_descriptor_table.h"

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace brx {

namespace {

constexpr unsigned kFirstToClose = 3;  // above the standard error

void CloseAllAboveStandardError() {
    if (syscall(SYS_close_range, kFirstToClose, ~0u, 0u) == 0) return;
    // A kernel without close_range: every number a descriptor can have (below the limit).
    const long limit = sysconf(_SC_OPEN_MAX);
    const long highest = limit > 0 && limit < (1L << 30) ? limit : 1L << 20;
    for (long fd = kFirstToClose; fd < highest; ++fd) close(static_cast<int>(fd));
}

}  // namespace

bool TakeOwnDescriptorTable() {
    if (unshare(CLONE_FILES) != 0) return false;
    CloseAllAboveStandardError();
    return true;
}

}  // namespace brx
