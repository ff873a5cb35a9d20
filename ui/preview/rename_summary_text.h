#pragma once
// What the user is told after a renaming that left files undone.
#include <cstddef>
#include <string>

#include "engine/renaming.h"

namespace brx::ui {

// At most this many files are named; the rest are counted.
inline constexpr std::size_t kListedProblems = 25;

// One message: each file not (fully) done with its reason. Empty when everything was done.
std::string NotDoneMessage(const TRenameSummary& summary);

}  // namespace brx::ui
