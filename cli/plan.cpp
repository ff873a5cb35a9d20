/*
 * Records an edit of the options set both as a step and for later replay.
 */
#include "cli/plan.h"

#include "cli/session.h"

namespace brx::cli {

void CliPlan::EditSet(std::function<void(OptionsSet&)> edit) {
    // Copied here, since the next statement moves edit into the step.
    SetEdits.push_back({edit, {}});
    Steps.push_back([edit = std::move(edit)](CliSession& s) { edit(s.OptionsSet); });
}

}  // namespace brx::cli
