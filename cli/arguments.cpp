#include "cli/arguments.h"

#include "cli/file_switches.h"
#include "cli/gnu_options.h"
#include "cli/search_switch.h"

namespace brx::cli {

namespace {

void AddSwitchStep(TCliPlan& plan, const std::string& parameter) {
    const TSwitchMatch match = MatchSwitch(parameter);
    plan.AutoRun.Fold(match.kind);
    const std::string argument = match.argument;
    switch (match.kind) {
        case TSwitch::Options:
            plan.Steps.push_back([argument](TCliSession& s) { ApplyOptionsSwitch(s, argument); });
            break;
        case TSwitch::List:
            plan.Steps.push_back([argument](TCliSession& s) { ApplyListSwitch(s, argument); });
            break;
        case TSwitch::Search:
        case TSwitch::SearchSubdirs: {
            const bool subdirs = match.kind == TSwitch::SearchSubdirs;
            plan.Steps.push_back([parameter, argument, subdirs](TCliSession& s) {
                ApplySearchSwitch(s, parameter, argument, subdirs);
            });
            break;
        }
        case TSwitch::Run:
        case TSwitch::None: break;
    }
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
    return plan;
}

}  // namespace brx::cli
