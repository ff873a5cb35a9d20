/*
 * Takes the lock in the constructor and keeps its descriptor open, since closing it is what
 * releases the lock; an attempt that fails leaves no descriptor behind.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace brx {

InstanceLock::InstanceLock(const std::string& lockFile) {
    const int fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    int result;
    do result = flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) {
        fd_ = fd;
        state_ = LockState::Acquired;
        return;
    }
    // Tested before close, which may change errno.
    if (errno == EWOULDBLOCK) state_ = LockState::HeldElsewhere;
    close(fd);
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace brx
