/*
 * Finds and starts helper programs directly from an argument list. RunAndWait and StartDetached
 * share Spawn and differ in what follows: the first collects the exit status, while the second
 * puts the child in its own session and reports only whether it started.
 */
#include "setup/toolbox/program_start.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

extern char** environ;

namespace brx::setup {

namespace {

pid_t Spawn(const std::vector<std::string>& argv, bool ownSession) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    // These pointers borrow the strings of argv, which must therefore stay unchanged until the
    // spawn call returns.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets /dev/null for input as well as output, so a helper that reads input meets end
    // of file instead of waiting on the caller's terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    if (ownSession) posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t pid = -1;
    // The spawn functions return the error number itself and do not report through errno, so any
    // non-zero result means failure.
    const int failed = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

int Wait(pid_t pid) {
    int status = 0;
    // A signal can interrupt the wait while the child is still running, so EINTR repeats it; other
    // errors give up.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty PATH element traditionally means the current folder; it is skipped here.
        if (folder.empty()) continue;
        const std::string candidate = folder + "/" + name;
        struct stat st {};
        // Folders usually carry the execute bit too, so the check for a regular file is needed
        // besides access.
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return "";
}

int RunAndWait(const std::vector<std::string>& argv) {
    const pid_t pid = Spawn(argv, false);
    return pid < 0 ? -1 : Wait(pid);
}

bool StartDetached(const std::vector<std::string>& argv) { return Spawn(argv, true) >= 0; }

}  // namespace brx::setup
