#pragma once
// brixtol-cli's search switches /S: and /SR: on its one list.
#include <string>

namespace brx::cli {

struct TCliSession;

// Applies one search switch; a bad argument or a directory that cannot be searched is
// reported with the parameter's error message and the next parameter is taken.
void ApplySearchSwitch(TCliSession& session, const std::string& parameter,
                       const std::string& argument, bool subdirs);

}  // namespace brx::cli
