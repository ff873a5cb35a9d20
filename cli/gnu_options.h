#pragma once
// The GNU-style options of brixtol-cli (cli/option_table.h): "--name=value", "--name value"
// for options that need a value, unambiguous abbreviations of the names, and the short
// options -h, -V and -n, also together ("-nV").
#include <string>
#include <vector>

#include "cli/plan.h"

namespace brx::cli {

// Parses parameters[i] (which begins with "--") into plan; advances i past a separate value.
// Throws CliError for an unknown, ambiguous or malformed option.
void ParseGnuOption(CliPlan& plan, const std::vector<std::string>& parameters, std::size_t& i);
// Parses "-LETTERS"; throws CliError for a letter that is no short option.
void ParseShortOptions(CliPlan& plan, const std::string& parameter);

}  // namespace brx::cli
