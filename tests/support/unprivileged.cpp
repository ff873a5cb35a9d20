/*
 * Judges a check by the rights of an ordinary user: in place when the process is not root, else in
 * a forked child that gives up root and reports back through its exit status.
 */
#include "tests/support/unprivileged.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace brx::test {

std::optional<Account> UnprivilegedAccount() {
    if (geteuid() != 0) return Account{geteuid(), getegid()};
    const passwd* nobody = getpwnam("nobody");
    if (!nobody || nobody->pw_uid == 0) return std::nullopt;
    return Account{nobody->pw_uid, nobody->pw_gid};
}

std::optional<bool> RunUnprivileged(const std::function<bool()>& check) {
    if (geteuid() != 0) return check();
    const std::optional<Account> account = UnprivilegedAccount();
    if (!account) return std::nullopt;
    const uid_t uid = account->uid;
    const gid_t gid = account->gid;
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        // Groups go first, while the process is still root: after setuid it could no longer change
        // them.
        const bool dropped = setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(uid) == 0;
        // _exit skips the exit handlers and stdio buffers copied from the parent.
        _exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace brx::test
