#pragma once
// What brixtol-cli does after all parameters: the dry run and the automatic renaming.
#include "cli/plan.h"

namespace brx::cli {

struct CliSession;

// Builds the preview and prints it to stdout; changes nothing.
void RunDryRun(CliSession& session, OutputFormat format);

// Builds the preview, carries it out and prints the summary to stderr.
void RunRenaming(CliSession& session);

}  // namespace brx::cli
