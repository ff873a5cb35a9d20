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
    if (kind == Switch::Options) plan.SetEdits.push_back({{}, parameter});
}

// --replace and --with come together; a pattern that does not compile stops here.
void CompileReplacement(CliPlan& plan) {
    if (plan.ShowHelp || plan.ShowVersion || (!plan.ReplaceFind && !plan.ReplaceWith)) return;
    if (!plan.ReplaceFind) throw CliError("--with needs --replace");
    if (!plan.ReplaceWith) throw CliError("--replace needs --with (--with= removes what it finds)");
    if (plan.NamesFrom) throw CliError("--replace cannot be combined with --names-from");
    const std::string& flags = plan.ReplaceFlags;
    const ReplaceRequest request{*plan.ReplaceFind, *plan.ReplaceWith, flags.find('l') == std::string::npos,
                                 flags.find('i') == std::string::npos, flags.find('g') != std::string::npos};
    ReplaceError error;
    plan.Replacer = NameReplacer::Compile(request, error);
    if (!plan.Replacer) throw CliError("--replace: " + error.Text());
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
            ParseGnuOption(plan, parameters, i);
            if (plan.ShowHelp || plan.ShowVersion) break;
        } else {
            AddSwitchStep(plan, p);
        }
    }
    CompileReplacement(plan);
    // Both carry out a renaming of their own: one run, asked for once.
    if (NameEditRequested(plan) && plan.AutoRun.RunRequested && !plan.ShowHelp && !plan.ShowVersion)
        throw CliError("/R cannot be combined with --edit-names, --names-from or --replace");
    return plan;
}

}  // namespace brx::cli
