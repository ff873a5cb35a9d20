#pragma once
// Starting other programs: posix_spawn with an argument vector, never through a shell, so
// no argument can change what is run.
#include <string>
#include <vector>

#include "platform/error.h"

namespace brx {

// Starts program (a path) with these arguments (argv[0] is the program) in workingDir
// (empty: this process's own) and does not wait for it. Fails when the program cannot be
// started, for example because it is missing or not executable.
OpResult SpawnProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingDir = {});

// The full path of a program found in PATH, or "" when there is none.
std::string FindProgram(const std::string& name);

// Runs argv[0] (a path, or a name looked up in PATH) with its input and output on /dev/null
// and waits for it: its exit status, or -1 when it could not be started or did not exit
// normally.
int RunAndWait(const std::vector<std::string>& argv);

// Runs argv[0] (a path, or a name looked up in PATH) on this process's terminal and standard
// streams, as a terminal user's editor is run, and waits for it: its exit status, or -1 with
// error set when it could not be started or waited for, or was ended by a signal.
int RunOnTerminalAndWait(const std::vector<std::string>& argv, std::string& error);

// Starts argv[0] (a path or a name in PATH) with its input and output on /dev/null in a
// session of its own, so it outlives the caller and its terminal; does not wait for it.
bool StartDetached(const std::vector<std::string>& argv);

}  // namespace brx
