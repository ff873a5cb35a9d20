#pragma once
// Starting another program: posix_spawn with an argument vector, never through a shell, so
// no argument can change what is run. The started program runs on by itself; nobody waits
// for it.
#include <string>
#include <vector>

#include "platform/error.h"

namespace brx {

// Starts program (a path) with these arguments (argv[0] is the program) in workingDir
// (empty: this process's own). Fails when the program cannot be started, for example because
// it is missing or not executable.
OpResult SpawnProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingDir = {});

}  // namespace brx
