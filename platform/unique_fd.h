#pragma once
// An owned file descriptor: closed when its owner goes, so no exit path has to remember it.
#include <utility>

namespace brx {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) noexcept : fd_(fd) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int Get() const noexcept { return fd_; }
    explicit operator bool() const noexcept { return fd_ >= 0; }
    // Gives the descriptor up without closing it.
    int Release() noexcept { return std::exchange(fd_, -1); }
    // Closes the descriptor held (its result unseen) and takes fd.
    void Reset(int fd = -1) noexcept;
    // Closes now: 0, or the errno of a failed close (a delayed write error shows only here).
    [[nodiscard]] int Close() noexcept;

private:
    int fd_ = -1;
};

}  // namespace brx
