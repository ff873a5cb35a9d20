#pragma once
// Starting helper programs with an argument vector (never through a shell).
#include <string>
#include <vector>

namespace brx::setup {

// The full path of a program found in PATH, or "" when there is none.
std::string FindProgram(const std::string& name);

// Runs argv[0] (a path, or a name looked up in PATH) with its output discarded and waits for
// it: its exit status, or -1 when it could not be started or did not exit normally.
int RunAndWait(const std::vector<std::string>& argv);

// Starts argv[0] without waiting, in a session of its own, so it outlives the caller (which
// ends soon after: setup starts programs only on its way out).
bool StartDetached(const std::vector<std::string>& argv);

}  // namespace brx::setup
