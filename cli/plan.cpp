#include "cli/plan.h"

#include "cli/session.h"

namespace brx::cli {

void TCliPlan::EditSet(std::function<void(OptionsSet&)> edit) {
    SetEdits.push_back({edit, {}});
    Steps.push_back([edit = std::move(edit)](TCliSession& s) { edit(s.OptionsSet); });
}

}  // namespace brx::cli
