/*
 * Lists the runs in the journal, undoes one of them, or finishes or puts back the runs that were
 * cut short. RunJournalAction reads the journal folder once and hands the same JournalFolder to
 * the function for the action. Undo and Recover pick their runs from it, load the records through
 * WithRecords, and let TellOutcome turn the result into messages and an exit status. The history
 * goes to stdout and the other messages to stderr, so piped output holds just the records.
 */
#include "cli/journal_commands.h"

#include <iostream>

#include "base/printable_text.h"
#include "cli/cli_error.h"
#include "cli/exit_status.h"
#include "cli/plan.h"
#include "cli/record_format.h"
#include "engine/journal/journal_history.h"
#include "engine/journal/journal_undo.h"
#include "engine/journal/run_history.h"
#include "platform/journal_file.h"
#include "platform/os_file_system.h"

namespace brx::cli {

namespace {

void TellUnreadable(const JournalFolder& folder) {
    for (const std::string& message : folder.Unreadable) std::cerr << "brixtol-cli: " << message << '\n';
}

// One entry in NotDone is enough for kExitNotDone, however many steps were done.
int TellOutcome(const std::string& what, const JournalOutcome& outcome) {
    std::cerr << "brixtol-cli: " << what << ": " << outcome.Done << " steps done\n";
    for (const RenameProblem& problem : outcome.NotDone)
        std::cerr << "  not done: " << PrintableText(problem.Path) << ": " << PrintableText(problem.Reason) << '\n';
    return outcome.NotDone.empty() ? kExitDone : kExitNotDone;
}

// The state of a run in a word or two: "done", "cut short", "recovered: finish" ...
std::string RunState(const JournalRun& run) {
    // Complete is tested first, so How counts only for a run that came to its end.
    if (!run.Complete) return "cut short";
    return run.How == "done" ? run.How : "recovered: " + run.How;
}

void HistoryRecords(const JournalFolder& folder, OutputFormat format) {
    RecordFormat record(format);
    std::string out = record.Header({"number", "time", "kind", "files", "folder", "state", "undone"});
    const RunHistory history(folder);
    std::size_t n = 0;
    for (const HistoryEntry& entry : history.Entries()) {
        const JournalRun& run = *entry.Run;
        // Begin gets the count before this record and "number" the count after it: the first entry
        // passes 0 and shows 1.
        record.Begin(out, n);
        record.Number(out, "number", ++n);
        record.Text(out, "time", LocalTimeText(run.StartNs));
        record.Text(out, "kind", run.What);
        record.Number(out, "files", run.Files);
        record.Text(out, "folder", run.Folder);
        record.Text(out, "state", RunState(run));
        record.Flag(out, "undone", entry.Undone);
        record.End(out);
    }
    // The header is already in out, so a journal without runs still prints a header and a footer.
    std::cout << out << record.Footer();
}

int History(const JournalFolder& folder, OutputFormat format) {
    if (format == OutputFormat::Csv || format == OutputFormat::Json) {
        HistoryRecords(folder, format);
        return kExitDone;
    }
    std::size_t n = 0;
    const RunHistory history(folder);
    for (const HistoryEntry& entry : history.Entries()) {
        const JournalRun& run = *entry.Run;
        std::cout << ++n << '\t' << LocalTimeText(run.StartNs) << '\t' << PrintableText(run.What) << '\t' << run.Files
                  << " files\t" << PrintableText(run.Folder);
        // A run that simply finished gets no state field, so the lines differ in length: five
        // fields for a plain run, a sixth for its state or "undone", seven with both.
        if (!run.Complete)
            std::cout << "\tcut short";
        else if (run.How != "done")
            std::cout << "\trecovered: " << PrintableText(run.How);
        if (entry.Undone) std::cout << "\tundone";
        std::cout << '\n';
    }
    return kExitDone;
}

int Undo(const JournalFolder& folder, std::size_t nth, const std::string& journals, UserInterface& ui) {
    // nth counts from 1 and must not be 0, because nth - 1 is the index. With three runs, 3 picks
    // Runs[2] and 4 throws; an empty journal throws for 1 already.
    if (nth > folder.Runs.size())
        throw CliError("there is no run " + std::to_string(nth) + " to undo (the journal holds " +
                       std::to_string(folder.Runs.size()) + ")");
    const JournalRun& run = folder.Runs[nth - 1];
    // Undo takes complete runs only; one that was cut short has to go through Recover first.
    if (!run.Complete) throw CliError(RunDescription(run) + " was cut short: recover it with --recover=finish|undo");
    std::string why;
    // The folder was read as summaries, so the records are loaded here, before any file is
    // touched. An empty result means they could not be read, and why says the reason.
    const std::optional<JournalRun> whole = WithRecords(run, why);
    if (!whole) throw CliError("the journal of " + RunDescription(run) + " cannot be read: " + PrintableText(why));
    return TellOutcome("undo of " + RunDescription(run), UndoRun(*whole, journals, OsFileSystem::Instance(), ui));
}

int Recover(const JournalFolder& folder, bool finish, const std::string& journals, UserInterface& ui) {
    const std::vector<const JournalRun*> runs = InterruptedRuns(folder);
    // Having nothing to recover counts as success, not as an error.
    if (runs.empty()) {
        std::cerr << "brixtol-cli: no renaming run was cut short\n";
        return kExitDone;
    }
    int status = kExitDone;
    // A run that cannot be read or only partly recovered does not stop the others. The status
    // keeps the highest value met, which relies on a worse result having the larger number.
    for (const JournalRun* run : runs) {
        std::string why;
        const std::optional<JournalRun> whole = WithRecords(*run, why);
        if (!whole) {
            std::cerr << "brixtol-cli: the journal of " << RunDescription(*run)
                      << " cannot be read: " << PrintableText(why) << '\n';
            status = std::max(status, kExitNotDone);
            continue;
        }
        const JournalOutcome outcome = RecoverRun(*whole, finish, journals, OsFileSystem::Instance(), ui);
        status = std::max(status, TellOutcome((finish ? "finished " : "put back ") + RunDescription(*run), outcome));
    }
    return status;
}

void TellInterrupted(const JournalFolder& folder) {
    for (const JournalRun* run : InterruptedRuns(folder))
        std::cerr << "brixtol-cli: " << RunDescription(*run)
                  << " was cut short; --recover=finish completes it, --recover=undo puts everything back\n";
}

}  // namespace

void ReportInterruptedRuns() {
    // Asks only for the runs that were cut short, since nothing else is reported before ordinary
    // work.
    const JournalFolder folder = ReadJournalFolder(JournalDirectory(), JournalReading::CutShort);
    TellUnreadable(folder);
    TellInterrupted(folder);
}

int RunJournalAction(const CliPlan& plan, UserInterface& ui) {
    const std::string journals = JournalDirectory();
    const JournalFolder folder = ReadJournalFolder(journals, JournalReading::Summaries);
    TellUnreadable(folder);
    // The recovery actions skip this hint, because they are about to deal with those very runs and
    // report on them.
    if (plan.Journal == JournalAction::History || plan.Journal == JournalAction::Undo) TellInterrupted(folder);
    switch (plan.Journal) {
        case JournalAction::History: return History(folder, plan.Format);
        case JournalAction::Undo: return Undo(folder, plan.UndoNth, journals, ui);
        case JournalAction::RecoverFinish: return Recover(folder, true, journals, ui);
        case JournalAction::RecoverUndo: return Recover(folder, false, journals, ui);
        case JournalAction::None: break;
    }
    return kExitDone;
}

}  // namespace brx::cli
