#pragma once
// Whether the steps of a journal may be carried out. A journal tells what to move where,
// and undo and recovery act on it, as root too: every path of a run must lie in the folders
// the run itself named (its files' folders and its target folders, or a trash of the user
// for what it sent there), those folders must still be the ones it worked in, and a path
// must be plain (absolute, without "." or ".." or empty parts). The journal an undo names as
// the run it undid must lie in the journal folder beside the undo's own.
#include <string>

#include "engine/journal/journal_history.h"

namespace brx {

// Why the steps of run (read whole) are not to be carried out; "" when they may be.
std::string DistrustedStep(const JournalRun& run);

}  // namespace brx
