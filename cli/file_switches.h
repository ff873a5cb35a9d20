#pragma once
// The switches /O: (load an options set) and /L: (add the files of a list file). A file
// that does not exist is skipped silently; one that exists but cannot be read throws
// CliError.
#include <string>

namespace brx::cli {

struct TCliSession;

void ApplyOptionsSwitch(TCliSession& session, const std::string& fileName);
void ApplyListSwitch(TCliSession& session, const std::string& fileName);

}  // namespace brx::cli
