// brixtol-cli: applies its parameters in order to one file list, then previews or renames.
#include <clocale>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/cli_error.h"
#include "cli/default_options.h"
#include "cli/edited_names.h"
#include "cli/field_check.h"
#include "cli/help_text.h"
#include "cli/journal_commands.h"
#include "cli/option_warnings.h"
#include "cli/preview_run.h"
#include "cli/session.h"
#include "cli/terminal_ui.h"
#include "cmdline/automatic_run.h"
#include "platform/open_file_limit.h"

namespace {

using namespace brx::cli;

// Carries out a parsed plan. The order matters: settings are loaded before the steps change them,
// the steps build the list, and only then is it edited, previewed or renamed. Problems on the way
// worsen session.Status, which becomes the exit status.
int Run(const CliPlan& plan) {
    TerminalUserInterface ui(plan.AssumeYes);
    // A journal action stands alone: the plan's steps and any renaming are skipped.
    if (plan.Journal != JournalAction::None) return RunJournalAction(plan, ui);
    ReportInterruptedRuns();
    brx::StoredSettings stored = LoadDefaultSettings();
    CliSession session(std::move(stored.Defaults), ui);
    // A choice on the command line wins over the stored preference. Only Defaults was moved out of
    // stored, so PrefFlags can still be read.
    const bool natural = plan.NaturalOrder.value_or((stored.PrefFlags & brx::pfNaturalOrder) != 0);
    session.Order = natural ? brx::NameOrder::Natural : brx::NameOrder::Bytes;
    session.Format = plan.Format;
    // Done ahead of the steps, against the options as they will finally stand, so the warnings do
    // not depend on parameter order.
    if (!plan.GivenOptions.empty()) {
        const brx::OptionsSet inForce = SetInForce(plan, session.OptionsSet, ui);
        CheckGivenTexts(plan, inForce);
        WarnIneffectiveOptions(plan, inForce, std::cerr);
    }
    // A dry run changes nothing, so /R is neither asked for nor carried out then.
    const brx::RunDecision decision =
        plan.DryRun ? brx::RunDecision::NotRequested : brx::DecideAutomaticRun(plan.AutoRun, ui);
    // Neither case returns: the steps still run, but only a Confirmed decision renames.
    if (decision == brx::RunDecision::Incomplete) session.Worsen(kExitBadInput);
    if (decision == brx::RunDecision::Declined) session.Worsen(kExitNotDone);

    for (const CliStep& step : plan.Steps) step(session);
    session.Switches.Finish();

    // Editing names goes first, so with a dry run as well, RunNameEdit gets the plan and RunDryRun
    // is not called.
    if (NameEditRequested(plan))
        RunNameEdit(session, plan);
    else if (plan.DryRun)
        RunDryRun(session, plan.Format);
    if (decision == brx::RunDecision::Confirmed) RunRenaming(session);
    std::cout.flush();
    return session.Status;
}

// Messages end in one line break; line breaks inside them become spaces.
std::string OneLine(std::string text) {
    // Replaces one character by one, so a CR LF pair becomes two spaces.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    // Takes the locale from the environment; without this the program would stay in the "C"
    // locale.
    std::setlocale(LC_ALL, "");
    const std::vector<std::string> parameters(argv + 1, argv + argc);
    try {
        const CliPlan plan = ParseArguments(parameters);
        if (plan.ShowHelp) {
            std::cout << HelpText();
            return kExitDone;
        }
        if (plan.ShowVersion) {
            std::cout << VersionText();
            return kExitDone;
        }
        // Comes after help and version, so those still work when the limit is not met.
        if (const brx::OpResult enough = brx::EnsureOpenFileLimit(); !enough) {
            std::cerr << "brixtol-cli: " << enough.error << '\n';
            return kExitNotDone;
        }
        return Run(plan);
    } catch (const CliError& e) {
        // Flushed first so that output already written appears before the message.
        std::cout.flush();
        std::cerr << "brixtol-cli: " << OneLine(e.what()) << '\n';
        return kExitBadInput;
    } catch (const std::exception& e) {
        // An error nothing expected (memory, file system): the work stops where it is.
        std::cout.flush();
        std::cerr << "brixtol-cli: " << OneLine(e.what()) << '\n';
        return kExitNotDone;
    }
}
