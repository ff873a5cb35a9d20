#pragma once
// For tests only, in builds configured with -DBRIXTOL_TEST_HOOKS=ON. Some file systems list
// entries without their types (DT_UNKNOWN), so that each type is found by a stat of the
// name; tmpfs and ext4 always give them. With this set, every folder read lists as such a
// file system would.

#ifdef BRIXTOL_TEST_HOOKS
namespace brx::test_hooks {

// Takes effect from the next batch that any listing reads.
void SetListingWithoutTypes(bool withoutTypes);

}  // namespace brx::test_hooks
#endif
