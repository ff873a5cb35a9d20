#pragma once
// Turns the parameters into a plan: brixtol-cli [OPTION]... [FILE]... Parameters beginning
// with "--" are GNU-style options and "-x" short ones, until a lone "--"; the switches /O:,
// /L:, /S:, /SR:, /R are taken as they come; every other parameter, and everything after
// "--", is a file added at its place in the list. Throws CliError for an unknown or malformed
// option, or a file operand that is missing or a folder; nothing has been done yet then.
#include <string>
#include <vector>

#include "cli/plan.h"

namespace brx::cli {

CliPlan ParseArguments(const std::vector<std::string>& parameters);

}  // namespace brx::cli
