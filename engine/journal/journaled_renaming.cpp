/*
 * Begins the journal before the renaming starts, so that a journal that cannot be begun costs the
 * user a message and not the renaming.
 */
#include "engine/journal/journaled_renaming.h"

#include "engine/journal/journal_history.h"
#include "platform/journal_file.h"

namespace brx {

std::unique_ptr<RunJournal> BeginRunJournal(UserInterface& ui) {
    const std::string folder = JournalDirectory();
    std::string why;
    std::unique_ptr<RunJournal> journal = RunJournal::Begin(folder, "run", why);
    // Begin only checks the folder and buffers a header; the file is created at the first flush
    // that has steps to keep. Creating it can therefore still fail after this test, and the
    // journal needs ui to report that.
    if (!journal)
        ui.ShowMessage("Brixtol cannot write its renaming journal (" + why + ").\r\nThis renaming cannot be undone.");
    else
        journal->TellFailureTo(ui);
    // Reached with a null journal too, so a run without one still prunes.
    PruneJournals(folder, kJournalsKept - 1);  // the new journal, made at the first step, counts among the runs kept
    return journal;
}

RenameSummary ExecuteJournaledRenaming(TBrxFiles& files, const OptionsSet& options, TBrxPrevFiles& prevFiles,
                                        FileSystem& fs, UserInterface& ui) {
    // Owned here until the renaming returns, since ExecuteRenaming only borrows it by reference.
    const std::unique_ptr<RunJournal> journal = BeginRunJournal(ui);
    return journal ? ExecuteRenaming(files, options, prevFiles, fs, ui, *journal)
                   : ExecuteRenaming(files, options, prevFiles, fs, ui);
}

}  // namespace brx
