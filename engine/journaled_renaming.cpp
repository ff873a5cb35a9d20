#include "engine/journaled_renaming.h"

#include "engine/journal_history.h"
#include "engine/run_journal.h"
#include "platform/journal_file.h"

namespace brx {

TRenameSummary ExecuteJournaledRenaming(TBrxFiles& files, const OptionsSet& options, TBrxPrevFiles& prevFiles,
                                        FileSystem& fs, UserInterface& ui) {
    const std::string folder = JournalDirectory();
    std::string why;
    std::unique_ptr<RunJournal> journal = RunJournal::Begin(folder, "run", why);
    if (!journal) {
        ui.ShowMessage("Brixtol cannot write its renaming journal (" + why +
                       ").\r\nThis renaming cannot be undone.");
        return ExecuteRenaming(files, options, prevFiles, fs, ui);
    }
    TRenameSummary summary = ExecuteRenaming(files, options, prevFiles, fs, ui, *journal);
    journal.reset();
    PruneJournals(folder);
    return summary;
}

}  // namespace brx
