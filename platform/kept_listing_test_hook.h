#pragma once
// For tests only, in builds configured with -DBRIXTOL_TEST_HOOKS=ON: the kept listings of
// platform/kept_listing.h.
#include <cstddef>
#include <cstdint>

#ifdef BRIXTOL_TEST_HOOKS
namespace brx::test_hooks {

// How old a folder's change time must be when a reading begins for it to be kept (2 s unless
// set): 0 keeps the listings of folders just made.
void SetKeptListingLeastAge(std::int64_t seconds);
// How many kept listings Load has used so far in this process.
std::size_t KeptListingsTaken();

}  // namespace brx::test_hooks
#endif
