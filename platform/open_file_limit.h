#pragma once
// How many files the process may hold open at once. With too few, every file it touches
// fails on its own ("Too many open files") and a run reports each of them: the programs
// check the limit once at their start instead and say so in one clear error.
#include "platform/error.h"

namespace brx {

// Enough for the standard streams, the journal, the registry store, the folders held open
// while renaming and the helpers that probe files side by side.
inline constexpr unsigned kLeastOpenFiles = 64;

// Raises the soft limit of open files to least where the hard limit allows; fails, saying
// what the limit is, when even the hard limit is lower.
OpResult EnsureOpenFileLimit(unsigned least = kLeastOpenFiles);

}  // namespace brx
