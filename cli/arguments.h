#pragma once
// Turns the parameters into a plan. Parameters beginning with "--" are GNU-style options
// (until a lone "--"); the others are the switches /O:, /L:, /S:, /SR:, /R, and anything
// else is ignored. Throws CliError for an unknown or malformed option; nothing has been
// done yet then.
#include <string>
#include <vector>

#include "cli/plan.h"

namespace brx::cli {

CliPlan ParseArguments(const std::vector<std::string>& parameters);

}  // namespace brx::cli
