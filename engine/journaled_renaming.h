#pragma once
// The renaming as the programs run it: with its journal in the journal folder, so that it
// can be undone, and recovered when it is cut short.
#include "engine/renaming.h"

namespace brx {

// ExecuteRenaming with a journal in JournalDirectory(), pruned to the last runs afterwards.
// When no journal can be written the renaming still goes on, after ui has said so.
TRenameSummary ExecuteJournaledRenaming(TBrxFiles& files, const OptionsSet& options, TBrxPrevFiles& prevFiles,
                                        FileSystem& fs, UserInterface& ui);

}  // namespace brx
