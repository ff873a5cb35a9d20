/*
 * Compares the soft limit on open files with the number needed and raises it just that far.
 */
#include "platform/open_file_limit.h"

#include <sys/resource.h>

#include <cerrno>
#include <string>

namespace brx {

OpResult EnsureOpenFileLimit(unsigned least) {
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return OpResult::Ok();  // nothing known: try anyway
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= least) return OpResult::Ok();
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= least) {
        // The hard limit stays as it is, so no privilege is needed: soft 32 under hard 4096
        // becomes 64 when least is 64.
        limit.rlim_cur = least;
        if (setrlimit(RLIMIT_NOFILE, &limit) == 0) return OpResult::Ok();
    }
    return OpResult::Fail("too few files may be open at once: the limit is " + std::to_string(limit.rlim_cur) +
                          " (ulimit -n), and at least " + std::to_string(least) + " are needed");
}

}  // namespace brx
