/*
 * Closes an owned descriptor, either silently or reporting the errno.
 */
#include "platform/unique_fd.h"

#include <unistd.h>

#include <cerrno>

namespace brx {

void UniqueFd::Reset(int fd) noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

int UniqueFd::Close() noexcept {
    // Released first, so the destructor cannot close the same number again, even after a failed
    // close.
    const int fd = Release();
    if (fd < 0) return 0;
    return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace brx
