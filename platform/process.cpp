/*
 * Asks the system for the process's own id, program path, environment and rights, and can kill the
 * process.
 */
#include "platform/process.h"

#include <unistd.h>

#include <csignal>

#include <climits>
#include <cstdlib>

namespace brx {

long ProcessId() { return static_cast<long>(getpid()); }

std::string ExecutablePath() {
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink cuts a long path silently and adds no terminating zero, so a completely filled
    // buffer counts as failure.
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer) return {};
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool RunsAsSuperuser() { return geteuid() == 0; }

void KillThisProcess() {
    std::raise(SIGKILL);
    std::abort();  // not reached: SIGKILL cannot be caught
}

}  // namespace brx
