#pragma once
// Facts about the running program itself.
#include <string>

namespace brx {

// The id of this process.
long ProcessId();

// The full path of the running program file, or "" when the system does not tell it.
std::string ExecutablePath();

// The value of the environment variable name, or "" when it is not set.
std::string EnvironmentValue(const char* name);

// Ends this process at once with SIGKILL, as a crash would (for crash tests).
[[noreturn]] void KillThisProcess();

// True when the program runs with the rights of the superuser (effective user id 0).
bool RunsAsSuperuser();

}  // namespace brx
