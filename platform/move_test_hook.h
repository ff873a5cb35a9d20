#pragma once
// For tests only, in builds configured with -DBRIXTOL_TEST_HOOKS=ON. A move across file
// systems copies the file, puts the copy in place and then removes the source name, but only
// when that name still names the file it copied. A hook set here runs just before that
// check, so that a test can stand in for another program saving a new version over the
// source while the copy ran.
#include <functional>
#include <string>

#ifdef BRIXTOL_TEST_HOOKS
namespace brx::test_hooks {

// Replaces the hook; an empty function removes it. Not thread-safe: set it before the move.
void SetBeforeSourceRemoval(std::function<void(const std::string& sourcePath)> hook);

}  // namespace brx::test_hooks
#endif
