/*
 * Starts a program through posix_spawnp and blocks until that child ends, turning its wait status
 * into an exit code or an error text.
 */
#include "platform/run_program.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace brx {

int RunProgramAndWait(const std::vector<std::string>& args, std::string& error) {
    std::vector<char*> argv;
    // The pointers borrow the strings in args, which outlive the call. args must hold at least the
    // program's name.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (const int failed = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ)) {
        error = "cannot start " + args[0] + ": " + std::strerror(failed);
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno == EINTR) continue;
        error = std::string("cannot wait for ") + args[0] + ": " + std::strerror(errno);
        return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    error = args[0] + " was ended by signal " + std::to_string(WTERMSIG(status));
    return -1;
}

}  // namespace brx
