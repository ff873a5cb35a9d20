#pragma once
// The renaming as the programs run it: with its journal in the journal folder, so that it
// can be undone, and recovered when it is cut short.
#include <memory>

#include "engine/renaming/renaming.h"
#include "engine/journal/run_journal.h"

namespace brx {

// A journal for a run in JournalDirectory(), which is pruned to the last runs, this one
// included; nullptr after ui has said that none can be written (the run then goes on without one).
std::unique_ptr<RunJournal> BeginRunJournal(UserInterface& ui);

// ExecuteRenaming with a journal from BeginRunJournal, when one can be written.
RenameSummary ExecuteJournaledRenaming(TBrxFiles& files, const OptionsSet& options, TBrxPrevFiles& prevFiles,
                                        FileSystem& fs, UserInterface& ui);

}  // namespace brx
