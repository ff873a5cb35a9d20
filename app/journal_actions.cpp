/*
 * Connects the journal engine with the user: it picks a run, has it undone or recovered, and puts
 * the outcome into words. UndoLastRenaming takes the entry the history offers next,
 * UndoChosenRenaming the one it is given; both get the run to act on from RunHistory::ActsOn and
 * pass it to UndoTip. Choosing needs only the summaries of the journals, so the full records are
 * loaded just for the run acted on. AskAboutInterruptedRuns goes its own way, through RecoverRun.
 * No state is kept between calls; where the journal is needed, it is read afresh.
 */
#include "app/journal_actions.h"

#include <string>

#include "base/printable_text.h"
#include "engine/journal/journal_history.h"
#include "platform/journal_file.h"
#include "platform/os_file_system.h"

namespace brx::ui {

namespace {

void TellUnreadable(const JournalFolder& folder, UserInterface& ui) {
    for (const std::string& message : folder.Unreadable) ui.ShowMessage(message);
}

// Shows the number of steps done and, when some were left alone, one line for each with its path
// and reason.
void TellOutcome(const std::string& what, const JournalOutcome& outcome, UserInterface& ui) {
    std::string text = what + ": " + std::to_string(outcome.Done) + " steps done.";
    if (!outcome.NotDone.empty()) {
        text += "\n\nLeft alone:";
        for (const RenameProblem& problem : outcome.NotDone)
            text += "\n" + PrintableText(problem.Path) + ": " + PrintableText(problem.Reason);
    }
    ui.ShowMessage(text);
}

// Undoes the journal tip, the newest of the chain of the renaming of entry.
JournalActionResult UndoTip(const HistoryEntry& entry, const JournalRun& tip, bool redo, UserInterface& ui) {
    JournalActionResult result;
    std::string why;
    const std::optional<JournalRun> whole = WithRecords(tip, why);
    if (!whole) {
        ui.ShowMessage("The journal of " + RunDescription(tip) + " cannot be read (" + PrintableText(why) +
                       "); nothing was " + (redo ? "done again." : "undone."));
        // The result still has Acted false, by which the main window knows to leave its lists and
        // status bar as they are.
        return result;
    }
    // A redo takes the same path as an undo: it is the undoing of the chain's newest run. In this
    // function the redo flag changes only the wording.
    const JournalOutcome outcome = UndoRun(*whole, JournalDirectory(), OsFileSystem::Instance(), ui);
    const std::string subject = RunSubject(*entry.Run);
    // What went well the status bar tells; what was left alone a message shows.
    if (!outcome.NotDone.empty())
        TellOutcome((redo ? "Redo of " : "Undo of ") + RunDescription(*entry.Run), outcome, ui);
    // Set even if every step was left alone: it says that the run was tried, and Status gives the
    // numbers.
    result.Acted = true;
    result.Moved = outcome.Moved;
    // Reads, for example, "Undone: renaming of 30 files in Photos (28 steps, 2 left alone)".
    result.Status = (redo ? "Re-done: " : "Undone: ") + subject + " (" + std::to_string(outcome.Done) + " steps" +
                    (outcome.NotDone.empty() ? ")" : ", " + std::to_string(outcome.NotDone.size()) + " left alone)");
    return result;
}

}  // namespace

JournalFolder ReadHistory(UserInterface& ui) {
    JournalFolder folder = ReadJournalFolder(JournalDirectory(), JournalReading::Summaries);
    TellUnreadable(folder, ui);
    return folder;
}

JournalActionResult UndoLastRenaming(UserInterface& ui, bool redo) {
    const JournalFolder folder = ReadHistory(ui);
    const RunHistory history(folder);
    const HistoryEntry* entry = redo ? history.NextRedo() : history.NextUndo();
    if (!entry) {
        // Runs are newest first. When the newest one was cut short, the message points to the
        // question asked at the start instead of claiming that there is nothing to undo.
        if (!folder.Runs.empty() && !folder.Runs.front().Complete)
            ui.ShowMessage("The newest renaming was cut short (" + RunDescription(folder.Runs.front()) +
                           "). Start Brixtol again to finish it or put everything back.");
        else
            ui.ShowMessage(redo ? "There is no undone renaming to redo." : "There is no renaming to undo.");
        return {};
    }
    // The entry must be one for which ActsOn finds a run, as its result is dereferenced untested.
    return UndoTip(*entry, *RunHistory::ActsOn(*entry, redo), redo, ui);
}

JournalActionResult UndoChosenRenaming(const HistoryEntry& entry, bool redo, UserInterface& ui) {
    // The history window enables its buttons by the same test; here it also covers a call that
    // does not come from a button.
    const JournalRun* tip = RunHistory::ActsOn(entry, redo);
    if (!tip) {
        ui.ShowMessage(redo ? "This renaming is in effect: there is nothing to redo."
                            : "This renaming cannot be undone now (it is undone already, or was cut short).");
        return {};
    }
    return UndoTip(entry, *tip, redo, ui);
}

UndoRedoSubjects CurrentUndoRedo() {
    // Read directly and not through ReadHistory, which would show a message for each unreadable
    // journal whenever the menu items are named.
    const JournalFolder folder = ReadJournalFolder(JournalDirectory(), JournalReading::Summaries);
    const RunHistory history(folder);
    UndoRedoSubjects subjects;
    if (const HistoryEntry* undo = history.NextUndo()) subjects.Undo = RunSubject(*undo->Run);
    if (const HistoryEntry* redo = history.NextRedo()) subjects.Redo = RunSubject(*redo->Run);
    return subjects;
}

void AskAboutInterruptedRuns(UserInterface& ui) {
    const std::string journals = JournalDirectory();
    const JournalFolder folder = ReadJournalFolder(journals, JournalReading::CutShort);
    TellUnreadable(folder, ui);
    for (const JournalRun* run : InterruptedRuns(folder)) {
        const Answer answer = ui.Ask("Renaming cut short",
                                     "Brixtol was stopped during " + RunDescription(*run) +
                                         ".\n\nYes: finish it.\nNo: put everything back as it "
                                         "was.\nCancel: leave it for later.",
                                     Icon::Question, Buttons::YesNoCancel);
        // Cancel, or any answer but Yes and No, leaves this run's journal as it is and goes on to
        // the next run.
        if (answer != Answer::Yes && answer != Answer::No) continue;
        const bool finish = answer == Answer::Yes;
        std::string why;
        const std::optional<JournalRun> whole = WithRecords(*run, why);
        if (!whole) {
            ui.ShowMessage("The journal of " + RunDescription(*run) + " cannot be read (" + PrintableText(why) +
                           "); nothing was changed.");
            continue;
        }
        // RecoverRun is an argument, so it has finished before TellOutcome shows anything. Unlike
        // an undo, a recovery is reported even when nothing was left alone.
        TellOutcome((finish ? std::string("Finished ") : std::string("Put back ")) + RunDescription(*run),
                    RecoverRun(*whole, finish, journals, OsFileSystem::Instance(), ui), ui);
    }
}

}  // namespace brx::ui
