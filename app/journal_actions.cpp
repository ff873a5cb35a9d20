/*
 * Connects the renaming journal with the user: both entry points read the journal folder, tell
 * what could not be read, and then undo or recover runs and report the outcome. UndoLastRenaming
 * works on the newest complete run, while AskAboutInterruptedRuns deals with runs cut short, which
 * the undo refuses. Messages and questions go through the UserInterface passed in, and file
 * changes through the one OsFileSystem instance.
 */
#include "app/journal_actions.h"

#include <string>

#include "engine/journal_history.h"
#include "engine/journal_undo.h"
#include "platform/journal_file.h"
#include "platform/os_file_system.h"

namespace brx::ui {

namespace {

// A run whose What is "run" is called "the renaming"; any other What is used as it stands. Three
// files in /a give "the renaming of", the local start time and "(3 files in /a)".
std::string RunText(const JournalRun& run) {
    return "the " + (run.What == "run" ? std::string("renaming") : run.What) + " of " + LocalTimeText(run.StartNs) +
           " (" + std::to_string(run.Files) + " files in " + run.Folder + ")";
}

void TellUnreadable(const JournalFolder& folder, UserInterface& ui) {
    for (const std::string& message : folder.Unreadable) ui.ShowMessage(message);
}

void TellOutcome(const std::string& what, const JournalOutcome& outcome, UserInterface& ui) {
    std::string text = what + ": " + std::to_string(outcome.Done) + " steps done.";
    // Steps that failed do not hide those that succeeded: the count comes first, then one line
    // with path and reason for each problem.
    if (!outcome.NotDone.empty()) {
        text += "\n\nLeft alone:";
        for (const RenameProblem& problem : outcome.NotDone) text += "\n" + problem.Path + ": " + problem.Reason;
    }
    ui.ShowMessage(text);
}

}  // namespace

bool UndoLastRenaming(UserInterface& ui) {
    const std::string journals = JournalDirectory();
    const JournalFolder folder = ReadJournalFolder(journals, JournalReading::Summaries);
    TellUnreadable(folder, ui);
    if (folder.Runs.empty()) {
        ui.ShowMessage("There is no renaming to undo.");
        return false;
    }
    const JournalRun& run = folder.Runs.front();
    // An unfinished newest run stops the undo instead of being passed over for an older one, whose
    // files the newer run may have changed since.
    if (!run.Complete) {
        ui.ShowMessage("The newest renaming was cut short (" + RunText(run) +
                       "). Start Brixtol again to finish it or put everything back.");
        return false;
    }
    std::string why;
    // The folder was read as summaries, so the records are fetched for this one run; if that
    // fails, why holds the reason and no file has been touched.
    const std::optional<JournalRun> whole = WithRecords(run, why);
    if (!whole) {
        ui.ShowMessage("The journal of " + RunText(run) + " cannot be read (" + why + "); nothing was undone.");
        return false;
    }
    TellOutcome("Undo of " + RunText(*whole), UndoRun(*whole, journals, OsFileSystem::Instance(), ui), ui);
    // True even if some steps were left alone; the message has already named them.
    return true;
}

void AskAboutInterruptedRuns(UserInterface& ui) {
    const std::string journals = JournalDirectory();
    const JournalFolder folder = ReadJournalFolder(journals, JournalReading::CutShort);
    TellUnreadable(folder, ui);
    for (const JournalRun* run : InterruptedRuns(folder)) {
        const Answer answer = ui.Ask("Renaming cut short",
                                     "Brixtol was stopped during " + RunText(*run) +
                                         ".\n\nYes: finish it.\nNo: put everything back as it "
                                         "was.\nCancel: leave it for later.",
                                     Icon::Question, Buttons::YesNoCancel);
        // Cancel, or any answer other than Yes and No, skips RecoverRun for this run, and the loop
        // goes on to ask about the next one.
        if (answer != Answer::Yes && answer != Answer::No) continue;
        const bool finish = answer == Answer::Yes;
        TellOutcome((finish ? std::string("Finished ") : std::string("Put back ")) + RunText(*run),
                    RecoverRun(*run, finish, journals, OsFileSystem::Instance(), ui), ui);
    }
}

}  // namespace brx::ui
