#pragma once
// Runs a check as a user whom file permissions bind. For root a folder of mode 000 is still
// listable, so as root the check runs in a child process under the unprivileged "nobody"
// (the files it reaches must be open to others); otherwise it runs in this process.
#include <sys/types.h>

#include <functional>
#include <optional>

namespace brx::test {

// The user and group the unprivileged checks run as: "nobody" under root, else this user;
// nullopt when this is root and the machine has no "nobody".
struct Account {
    uid_t uid;
    gid_t gid;
};
std::optional<Account> UnprivilegedAccount();

// A user id that is neither this user, root nor UnprivilegedAccount's: "another user".
inline constexpr uid_t kStrangerUid = 4242;

// The check's result; nullopt when this is root and the machine has no "nobody".
std::optional<bool> RunUnprivileged(const std::function<bool()>& check);

}  // namespace brx::test
