/*
 * For root, hands the test's paths to an unprivileged account and forks a child that becomes it,
 * runs the check and sends one byte per result through a pipe. The parent reads the pipe to its
 * end, then collects the child's exit status, and gives an empty optional if either shows a
 * failure. Without root the check runs directly.
 */
#include "tests/support/unprivileged_user.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/unique_fd.h"

namespace brx::test {

namespace {

const passwd* UnprivilegedAccount() {
    for (const char* name : {"nobody", "daemon"})
        if (const passwd* account = getpwnam(name); account && account->pw_uid != 0) return account;
    return nullptr;
}

// Differs from the result bytes 0 and 1, so a reply of this single byte cannot be taken for one
// result.
constexpr char kUnreachable = 2;  // the account could not reach the test's folder

// In the child: becomes the account, runs check, writes one byte per result.
[[noreturn]] void RunAs(const passwd& account, const std::string& folder,
                        const std::function<std::vector<bool>()>& check, int out) {
    // The groups must be changed while the process is still root, so setuid comes last.
    if (setgroups(0, nullptr) != 0 || setgid(account.pw_gid) != 0 || setuid(account.pw_uid) != 0) _exit(1);
    if (access(folder.c_str(), X_OK) != 0) {
        [[maybe_unused]] const ssize_t n = write(out, &kUnreachable, 1);
        _exit(0);
    }
    std::string bytes;
    for (bool seen : check()) bytes += seen ? '\1' : '\0';
    _exit(write(out, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) ? 0 : 1);
}

}  // namespace

std::optional<std::vector<bool>> AsUnprivilegedUser(const std::vector<std::string>& ownedPaths,
                                                    const std::function<std::vector<bool>()>& check) {
    if (geteuid() != 0) return check();
    const passwd* account = UnprivilegedAccount();
    // The first path doubles as the folder the child must be able to reach, so the list may not be
    // empty.
    if (!account || ownedPaths.empty()) return std::nullopt;
    for (const std::string& path : ownedPaths)
        if (chown(path.c_str(), account->pw_uid, account->pw_gid) != 0) return std::nullopt;
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    UniqueFd readEnd(fds[0]), writeEnd(fds[1]);
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) RunAs(*account, ownedPaths.front(), check, writeEnd.Get());
    // The parent must close its own write end first, or read would never report the end of the
    // pipe.
    writeEnd.Reset();
    std::string bytes;
    char buffer[64];
    for (ssize_t n; (n = read(readEnd.Get(), buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || bytes == std::string(1, kUnreachable)) return std::nullopt;
    std::vector<bool> results;
    for (char c : bytes) results.push_back(c != 0);
    return results;
}

}  // namespace brx::test
