#pragma once
// Options given that do nothing because another setting is off: --name while the name is not
// changed, --digits without --enumerate ... Each is told on stderr as a warning; the run goes on.
#include <ostream>

#include "cli/plan.h"
#include "options/options_record.h"

namespace brx::cli {

// inForce: the options set once every parameter is applied.
void WarnIneffectiveOptions(const CliPlan& plan, const OptionsSet& inForce, std::ostream& err);

}  // namespace brx::cli
