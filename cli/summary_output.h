#pragma once
// The report at the end of a renaming: what was done, and every file that was not, with
// the reason.
#include <ostream>

#include "engine/renaming/renaming.h"

namespace brx::cli {

// Written out as it is made: a run can leave many files not done.
void WriteSummary(std::ostream& out, const RenameSummary& summary);

// True when every planned change was made.
bool EverythingDone(const RenameSummary& summary);

}  // namespace brx::cli
