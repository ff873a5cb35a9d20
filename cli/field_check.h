#pragma once
// The options dialog's check of the name, extension and date fields, applied to the texts
// that --name, --ext and --date-format give, before anything is read, asked or renamed.
// Patterns inside a loaded .bxs are taken as they stand, so that older sets still load.
#include "cli/plan.h"
#include "options/options_record.h"

namespace brx {
class UserInterface;
}

namespace brx::cli {

// The options set in force once every parameter is applied to defaults (the /O: sets and
// presets read for it, as the run reads them).
OptionsSet SetInForce(const CliPlan& plan, const OptionsSet& defaults, UserInterface& ui);

// Throws CliError with the dialog's message for the first given text the dialog would refuse.
// A pattern is checked against the method and wildcard setting of inForce.
void CheckGivenTexts(const CliPlan& plan, const OptionsSet& inForce);

}  // namespace brx::cli
