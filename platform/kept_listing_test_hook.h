#pragma once
// For tests only: the kept listings of platform/kept_listing.h.
#include <cstddef>
#include <cstdint>

namespace brx::test_hooks {

// How old a folder's change time must be when a reading begins for it to be kept (2 s unless
// set): 0 keeps the listings of folders just made.
void SetKeptListingLeastAge(std::int64_t seconds);
// How many kept listings Load has used so far in this process.
std::size_t KeptListingsTaken();

}  // namespace brx::test_hooks
