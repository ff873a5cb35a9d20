/*
 * Carries one hand-over across a Unix-domain socket between processes of the same user.
 * SendTransfer writes an encoded stream and closes its end. On the other side Accept yields a
 * connection, and ReadAvailable, called again whenever bytes arrive, feeds them to that
 * connection's decoder until the state is no longer Pending. Parameters are to be taken only after
 * Complete. Listener and connection each own their descriptor, with -1 standing for none.
 */
#include "platform/transfer_channel.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace brx {

namespace {

// The socket address of path; false when the path does not fit.
bool SocketAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // The >= keeps the last byte for the terminating NUL that the zeroing above provides: Linux
    // has 108 bytes here, so a path of 107 fits and one of 108 does not.
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

}  // namespace

bool PeerIsOwnUser(int fd) {
    ucred peer {};
    socklen_t size = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == geteuid();
}

TransferConnection::~TransferConnection() {
    if (fd_ >= 0) close(fd_);
}

TransferConnection::TransferConnection(TransferConnection&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), decoder_(std::move(other.decoder_)) {}

// The swap closes nothing here: the descriptor held before is closed when other is destroyed.
TransferConnection& TransferConnection::operator=(TransferConnection&& other) noexcept {
    std::swap(fd_, other.fd_);
    std::swap(decoder_, other.decoder_);
    return *this;
}

TransferConnection::ReadState TransferConnection::ReadAvailable() {
    char buffer[4096];
    for (;;) {
        const ssize_t n = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            if (decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n))))
                return ReadState::Complete;
            // Feed returns false both when more bytes are needed and when the decoder has given
            // up, so the two are told apart here before reading on.
            if (decoder_.TooLarge()) return ReadState::TooLarge;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return ReadState::Pending;
        return ReadState::Broken;  // closed before the end, or failed
    }
}

TransferListener::TransferListener(const std::string& socketPath) : path_(socketPath) {
    sockaddr_un address;
    if (!SocketAddress(path_, address)) {
        result_ = OpResult::Fail("socket path too long: " + path_);
        return;
    }
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        result_ = ErrnoResult("socket", errno);
        return;
    }
    // Whoever held the lock before is gone; its socket file, if any, is stale.
    unlink(path_.c_str());
    if (bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd_, SOMAXCONN) != 0) {
        // errno is taken before close, which could overwrite it.
        result_ = ErrnoResult("listen on " + path_, errno);
        close(fd_);
        fd_ = -1;
    }
}

TransferListener::~TransferListener() {
    if (fd_ < 0) return;
    close(fd_);
    unlink(path_.c_str());
}

std::optional<TransferConnection> TransferListener::Accept() {
    while (fd_ >= 0) {
        const int connection = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return std::nullopt;  // none waiting (or a failure the next readiness retries)
        }
        // A connection of another user is closed and the loop goes on, so it cannot hide one of
        // this user queued behind it.
        if (PeerIsOwnUser(connection)) return TransferConnection(connection);
        close(connection);
    }
    return std::nullopt;
}

OpResult SendTransfer(const std::string& socketPath, const std::string& stream) {
    sockaddr_un address;
    if (!SocketAddress(socketPath, address)) return OpResult::Fail("socket path too long");
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return ErrnoResult("socket", errno);
    // A receiver that has stopped reading must not hold the sender forever; a stream cut
    // off by the timeout is discarded whole on the other side.
    const timeval timeout{2, 0};
    // The limit holds for each blocking call, not for the whole transfer. It is set before connect
    // because on Linux it also bounds the wait for a place in a full backlog.
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    OpResult result;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        result = ErrnoResult("connect to " + socketPath, errno);
    } else {
        std::size_t sent = 0;
        while (sent < stream.size()) {
            // MSG_NOSIGNAL turns a receiver that has already closed into an EPIPE error; otherwise
            // SIGPIPE would by default end this process.
            const ssize_t n = send(fd, stream.data() + sent, stream.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                result = ErrnoResult("send to " + socketPath, errno);
                break;
            }
            // send may take only part of the rest, so the next round starts after the bytes
            // already accepted.
            sent += static_cast<std::size_t>(n);
        }
    }
    close(fd);
    return result;
}

}  // namespace brx
