#include "cli/arguments.h"

#include "cli/cli_error.h"
#include "cli/edited_names.h"
#include "cli/gnu_options.h"
#include "cli/session.h"

namespace brx::cli {

namespace {

void AddSwitchStep(TCliPlan& plan, const std::string& parameter) {
    const TSwitch kind = MatchSwitch(parameter).kind;
    plan.AutoRun.Fold(kind);
    if (kind != TSwitch::Run && kind != TSwitch::None)
        plan.Steps.push_back([parameter](TCliSession& s) { s.Switches.Apply(parameter); });
    if (kind == TSwitch::Options) plan.SetEdits.push_back({{}, parameter});
}

}  // namespace

TCliPlan ParseArguments(const std::vector<std::string>& parameters) {
    TCliPlan plan;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::string& p = parameters[i];
        if (!optionsEnded && p == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && p.size() > 2 && p.compare(0, 2, "--") == 0) {
            ParseGnuOption(plan, parameters, i);
            if (plan.ShowHelp || plan.ShowVersion) break;
        } else {
            AddSwitchStep(plan, p);
        }
    }
    // Both carry out a renaming of their own: one run, asked for once.
    if (NameEditRequested(plan) && plan.AutoRun.RunRequested && !plan.ShowHelp && !plan.ShowVersion)
        throw CliError("/R cannot be combined with --edit-names or --names-from");
    return plan;
}

}  // namespace brx::cli
