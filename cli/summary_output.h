#pragma once
// The report at the end of a renaming: what was done, and every file that was not, with
// the reason.
#include <string>

#include "engine/renaming.h"

namespace brx::cli {

std::string FormatSummary(const TRenameSummary& summary);

// True when every planned change was made.
bool EverythingDone(const TRenameSummary& summary);

}  // namespace brx::cli
