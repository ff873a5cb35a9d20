#pragma once
// Tests of access rights mean nothing as root, who opens and writes any file. As root they
// run in a child process that has become an unprivileged account (nobody, else daemon).
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brx::test {

// Runs check as this process's user when that is not root. As root: hands the given paths
// (a test's folder and files) to an unprivileged account, runs check in a child process as
// that account and returns what it found. Nothing when root has no such account, or the
// account cannot reach the first path.
std::optional<std::vector<bool>> AsUnprivilegedUser(const std::vector<std::string>& ownedPaths,
                                                    const std::function<std::vector<bool>()>& check);

}  // namespace brx::test
