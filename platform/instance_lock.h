#pragma once
// The single-instance lock: an exclusive flock on a file of the private runtime folder,
// held by the one interactive instance for its whole life. The kernel drops it when that
// process ends in any way, so a killed instance never blocks the next start.
#include <string>

namespace brx {

class InstanceLock {
public:
    enum class LockState {
        Acquired,      // this process is the single instance
        HeldElsewhere, // another process holds it
        Unavailable,   // the lock file cannot be used
    };

    // Tries once, without waiting.
    explicit InstanceLock(const std::string& lockFile);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    LockState State() const { return state_; }

private:
    int fd_ = -1;  // open only while the lock is held
    LockState state_ = LockState::Unavailable;
};

}  // namespace brx
