#include "tests/support/file_size_limit.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace brx::test {

bool ThrowsUnderFileSizeLimit(unsigned long limitBytes, const std::function<void()>& save) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // A write past the limit then fails with EFBIG instead of killing the process.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{limitBytes, limitBytes};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        try {
            save();
        } catch (...) {
            _exit(0);
        }
        _exit(1);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace brx::test
