#pragma once
// What the user is told after a renaming: what it did, and what it left undone.
#include <cstddef>
#include <string>

#include "engine/renaming/renaming.h"

namespace brx::ui {

// At most this many files are named; the rest are counted.
inline constexpr std::size_t kListedProblems = 25;

// One message: each file not (fully) done with its reason. Empty when everything was done.
std::string NotDoneMessage(const RenameSummary& summary);
// One line for the status bar: how many files were renamed, moved, copied and sent to the
// Trash.
std::string DoneMessage(const RenameSummary& summary);

}  // namespace brx::ui
