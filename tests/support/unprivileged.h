#pragma once
// Runs a check as a user whom file permissions bind. For root a folder of mode 000 is still
// listable, so as root the check runs in a child process under the unprivileged "nobody"
// (the files it reaches must be open to others); otherwise it runs in this process.
#include <functional>
#include <optional>

namespace brx::test {

// The check's result; nullopt when this is root and the machine has no "nobody".
std::optional<bool> RunUnprivileged(const std::function<bool()>& check);

}  // namespace brx::test
