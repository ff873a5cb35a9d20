#pragma once
// Runs a save in a child process whose files may grow only to a limit (as `ulimit -f` sets
// it), so that the save fails part way, as on a full disk.
#include <functional>
#include <string>

namespace brx::test {

// True when save, run under the limit, threw (the failure was reported).
bool ThrowsUnderFileSizeLimit(unsigned long limitBytes, const std::function<void()>& save);

}  // namespace brx::test
