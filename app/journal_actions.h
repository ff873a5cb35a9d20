#pragma once
// The main window's use of the renaming journal: undoing the newest renaming and re-doing
// the one undone last (or those chosen in the history window), the names of those menu
// items, and the question at start about a run that was cut short.
#include <string>
#include <vector>

#include "engine/journal/journal_undo.h"
#include "engine/journal/run_history.h"
#include "platform/user_interface.h"

namespace brx::ui {

// What an undo or redo did: for the status bar, and the files it moved, which the open
// lists follow.
struct JournalActionResult {
    bool Acted = false;  // a run was undone or re-done
    std::string Status;
    std::vector<PathMove> Moved;
};

// Undoes the newest renaming in effect (redo: carries out again the renaming undone last)
// and tells the outcome.
JournalActionResult UndoLastRenaming(UserInterface& ui, bool redo = false);

// Undoes (or re-does) the renaming of entry, as the history window chose it.
JournalActionResult UndoChosenRenaming(const HistoryEntry& entry, bool redo, UserInterface& ui);

// What "Undo" and "Redo" would act on now ("renaming of 30 files in Photos"); "" for none.
struct UndoRedoSubjects {
    std::string Undo, Redo;
};
UndoRedoSubjects CurrentUndoRedo();

// The journals of the last runs, as the history window shows them.
JournalFolder ReadHistory(UserInterface& ui);

// Asks about each run cut short whether to finish it, put everything back or leave it for
// later, and recovers it as answered.
void AskAboutInterruptedRuns(UserInterface& ui);

}  // namespace brx::ui
