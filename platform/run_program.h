#pragma once
// Starting another program in the foreground, as a terminal user's editor is started.
#include <string>
#include <vector>

namespace brx {

// Runs args[0] (looked up in PATH) with args, on this process's terminal, standard streams
// and environment, and waits until it ends. Its exit status, or -1 with error set when it
// could not be started or was ended by a signal.
int RunProgramAndWait(const std::vector<std::string>& args, std::string& error);

}  // namespace brx
