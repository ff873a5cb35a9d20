/*
 * Walks the parameters once, left to right, and records them in a CliPlan instead of carrying them
 * out. ParseGnuOption handles those that begin with "--"; the others become steps that pass their
 * text to the session's switches. Two requests that each start a renaming are refused at the end,
 * once the whole plan is known.
 */
#include "cli/arguments.h"

#include "cli/cli_error.h"
#include "cli/edited_names.h"
#include "cli/gnu_options.h"
#include "cli/session.h"

namespace brx::cli {

namespace {

void AddSwitchStep(CliPlan& plan, const std::string& parameter) {
    const Switch kind = MatchSwitch(parameter).kind;
    plan.AutoRun.Fold(kind);
    if (kind != Switch::Run && kind != Switch::None)
        plan.Steps.push_back([parameter](CliSession& s) { s.Switches.Apply(parameter); });
    // Recorded a second time because CheckGivenTexts replays the edits of the set without a
    // session.
    if (kind == Switch::Options) plan.SetEdits.push_back({{}, parameter});
}

}  // namespace

CliPlan ParseArguments(const std::vector<std::string>& parameters) {
    CliPlan plan;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::string& p = parameters[i];
        if (!optionsEnded && p == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && p.size() > 2 && p.compare(0, 2, "--") == 0) {
            // Takes i by reference and moves it on when the option's value is the next parameter.
            ParseGnuOption(plan, parameters, i);
            // What follows is not parsed, so a malformed parameter after --help raises no error.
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
