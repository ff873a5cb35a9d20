#pragma once
// The main window's use of the renaming journal: undoing the newest run, and the question
// at start about a run that was cut short.
#include "platform/user_interface.h"

namespace brx::ui {

// Undoes the newest run of the journal and tells the outcome; true when a run was undone.
bool UndoLastRenaming(UserInterface& ui);

// Asks about each run cut short whether to finish it, put everything back or leave it for
// later, and recovers it as answered.
void AskAboutInterruptedRuns(UserInterface& ui);

}  // namespace brx::ui
