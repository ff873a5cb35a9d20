#pragma once
// The journals of the last runs from the command line: the history, undo, and the recovery
// of a run that was cut short.
#include "cli/plan.h"
#include "platform/user_interface.h"

namespace brx::cli {

// Tells on stderr of every run that was cut short and every journal that cannot be read.
void ReportInterruptedRuns();

// Carries out plan.Journal; returns the exit status.
int RunJournalAction(const CliPlan& plan, UserInterface& ui);

}  // namespace brx::cli
