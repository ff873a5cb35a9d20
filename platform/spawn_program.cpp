#include "platform/spawn_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace brx {

namespace {

struct SpawnWay {
    std::string workingDir;  // empty: this process's own
    bool quiet = false;      // input and output on /dev/null
    bool ownSession = false;
};

// The child's id, or the error number of posix_spawn as a negative number. A program name
// without '/' is looked up in PATH.
pid_t Spawn(const std::vector<std::string>& argv, const SpawnWay& way) {
    if (argv.empty()) return -EINVAL;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (way.quiet) {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    if (!way.workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, way.workingDir.c_str());
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    if (way.ownSession) posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return error ? -error : pid;
}

// The exit status of the child named name, or -1 with error set when it could not be
// waited for or was ended by a signal.
int Wait(pid_t pid, const std::string& name, std::string& error) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno == EINTR) continue;
        error = "cannot wait for " + name + ": " + std::strerror(errno);
        return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    error = name + " was ended by signal " + std::to_string(WTERMSIG(status));
    return -1;
}

}  // namespace

OpResult SpawnProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingDir) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // A bare name would be looked up in PATH; the caller means a file.
    if (program.find('/') == std::string::npos) argv[0] = "./" + program;
    const pid_t child = Spawn(argv, {workingDir});
    if (child < 0) return ErrnoResult("start " + program, -child);
    return OpResult::Ok();
}

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) continue;
        const std::string candidate = folder + "/" + name;
        struct stat st {};
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return "";
}

int RunAndWait(const std::vector<std::string>& argv) {
    SpawnWay way;
    way.quiet = true;
    const pid_t pid = Spawn(argv, way);
    std::string unused;
    return pid < 0 ? -1 : Wait(pid, argv[0], unused);
}

int RunOnTerminalAndWait(const std::vector<std::string>& argv, std::string& error) {
    const std::string name = argv.empty() ? std::string() : argv[0];
    const pid_t pid = Spawn(argv, {});
    if (pid < 0) {
        error = "cannot start " + name + ": " + std::strerror(-pid);
        return -1;
    }
    return Wait(pid, name, error);
}

bool StartDetached(const std::vector<std::string>& argv) {
    SpawnWay way;
    way.quiet = true;
    way.ownSession = true;
    return Spawn(argv, way) >= 0;
}

}  // namespace brx
