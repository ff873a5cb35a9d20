#pragma once
// Undoing a run from its journal, and recovering a run that was cut short. Both are
// journaled runs of their own, so that they can be undone in turn. Nothing is ever
// overwritten and nothing is guessed: a file that is no longer where the run left it, or
// that changed since (its change time is later than the run's end), is left alone and
// reported, and so is a name that is taken again.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/journal/journal_history.h"
#include "engine/renaming/renaming.h"
#include "filelist/entry_moves.h"
#include "platform/file_system.h"
#include "platform/user_interface.h"

namespace brx {

struct JournalOutcome {
    std::size_t Done = 0;                 // steps put back or carried out
    std::vector<RenameProblem> NotDone;  // what was left alone, and why
    std::vector<PathMove> Moved;         // the files moved, in the order they were moved
};

// Puts back what the complete run did, its last step first: names and folders, the times
// and attributes it set, files it sent to the trash; copies go to the trash while they are
// unchanged. The undo's own journal is written in journalFolder.
JournalOutcome UndoRun(const JournalRun& run, const std::string& journalFolder, FileSystem& fs, UserInterface& ui);

// The run cut short (no completion mark): finish takes every file of the run from where it
// stands to where the run never cut short puts it, with the times and attributes planned
// for it (an undo cut short is finished by putting back the rest of its run); else
// everything it did is put back. No file stays under a temporary name, and no copy left
// unfinished by the run stays; a file that cannot be told where it is stays where it is,
// and is reported. The run is then marked complete.
JournalOutcome RecoverRun(const JournalRun& run, bool finish, const std::string& journalFolder, FileSystem& fs,
                          UserInterface& ui);

}  // namespace brx
