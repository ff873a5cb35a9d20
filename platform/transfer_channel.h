#pragma once
// The channel of the hand-over: a Unix-domain stream socket in the private runtime folder.
// Each sender makes a connection of its own and writes one whole transmission on it
// (platform/transfer_stream.h), so two senders at the same moment never mix. The receiver
// takes connections only from processes of its own user.
#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/transfer_stream.h"

namespace brx {

// True when the process at the other end of the connected socket fd runs as this user.
bool PeerIsOwnUser(int fd);

// One sender's connection, read without blocking as its bytes arrive.
class TransferConnection {
public:
    enum class ReadState {
        Pending,   // more bytes may come
        Complete,  // the transmission has ended; Parameters() holds it
        Broken,    // closed or failed before its end: nothing of it counts
        TooLarge,  // beyond the limits of one hand-over: nothing of it counts, the sender is cut off
    };

    explicit TransferConnection(int fd) : fd_(fd) {}
    ~TransferConnection();
    TransferConnection(TransferConnection&& other) noexcept;
    TransferConnection& operator=(TransferConnection&& other) noexcept;
    TransferConnection(const TransferConnection&) = delete;

    int Fd() const { return fd_; }
    // Reads whatever has arrived. Once Complete or Broken, the connection is done.
    ReadState ReadAvailable();
    std::vector<std::string> Parameters() const { return decoder_.Parameters(); }

private:
    int fd_;
    TransferDecoder decoder_;
};

// The running instance's end: listens on the socket file, replacing a stale one left by an
// instance that was killed. Create it only while holding the single-instance lock.
class TransferListener {
public:
    explicit TransferListener(const std::string& socketPath);
    ~TransferListener();
    TransferListener(const TransferListener&) = delete;
    TransferListener& operator=(const TransferListener&) = delete;

    // Ok when listening; else why not.
    const OpResult& Result() const { return result_; }
    // The listening socket, to watch for readiness; -1 when not listening.
    int Fd() const { return fd_; }
    // The next waiting connection of this user, if any; others' connections are closed
    // unread and passed over.
    std::optional<TransferConnection> Accept();

private:
    std::string path_;
    int fd_ = -1;
    OpResult result_;
};

// Connects to the listener at socketPath and writes the whole stream. Does not wait for the
// receiver to handle it.
OpResult SendTransfer(const std::string& socketPath, const std::string& stream);

}  // namespace brx
