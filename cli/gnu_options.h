#pragma once
// The GNU-style options of brixtol-cli: "--name=value", "--name value" for options that need
// a value, unambiguous abbreviations of the names.
#include <string>
#include <vector>

#include "cli/plan.h"

namespace brx::cli {

// Parses parameters[i] (which begins with "--") into plan; advances i past a separate value.
// Throws CliError for an unknown, ambiguous or malformed option.
void ParseGnuOption(CliPlan& plan, const std::vector<std::string>& parameters, std::size_t& i);

}  // namespace brx::cli
