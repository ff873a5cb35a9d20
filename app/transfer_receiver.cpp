#include "app/transfer_receiver.h"

#include <QSocketNotifier>
#include <utility>

namespace brx::ui {

namespace {

constexpr const char* kTooLargeMessage =
    "A later start of Brixtol handed over more than one start can give (a parameter longer than 64 KiB, more "
    "than 1,000,000 parameters or more than 256 MiB). It was cut off, and nothing it sent was used.";

}  // namespace

TransferReceiver::TransferReceiver(std::unique_ptr<TransferListener> listener, Handler handler, UserInterface& ui,
                                   QObject* parent)
    : QObject(parent), listener_(std::move(listener)), handler_(std::move(handler)), ui_(ui) {
    auto* incoming = new QSocketNotifier(listener_->Fd(), QSocketNotifier::Read, this);
    connect(incoming, &QSocketNotifier::activated, this, &TransferReceiver::AcceptWaiting);
}

TransferReceiver::~TransferReceiver() {
    // The notifiers go before the sockets they watch.
    for (auto& [fd, open] : open_) delete open.notifier;
}

void TransferReceiver::AcceptWaiting() {
    while (std::optional<TransferConnection> connection = listener_->Accept()) {
        const int fd = connection->Fd();
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        open_.emplace(fd, OpenConnection{std::move(*connection), notifier});
        connect(notifier, &QSocketNotifier::activated, this, [this, fd] { ReadFrom(fd); });
        ReadFrom(fd);  // a quick sender may have written everything already
    }
}

void TransferReceiver::ReadFrom(int fd) {
    auto found = open_.find(fd);
    if (found == open_.end()) return;
    const TransferConnection::ReadState state = found->second.connection.ReadAvailable();
    if (state == TransferConnection::ReadState::Pending) return;
    std::vector<std::string> parameters;
    if (state == TransferConnection::ReadState::Complete) parameters = found->second.connection.Parameters();
    // The notifier may be the one whose signal runs now: it goes when control is back.
    found->second.notifier->setEnabled(false);
    found->second.notifier->deleteLater();
    open_.erase(found);  // closes the socket: a sender still writing is cut off
    if (state == TransferConnection::ReadState::Complete) Deliver(std::move(parameters));
    if (state == TransferConnection::ReadState::TooLarge) ui_.ShowMessage(kTooLargeMessage);
}

void TransferReceiver::Deliver(std::vector<std::string> parameters) {
    waiting_.push_back(std::move(parameters));
    if (delivering_) return;  // the handler that runs now takes it when it is done
    struct Delivering {
        bool& flag;
        explicit Delivering(bool& f) : flag(f) { flag = true; }
        ~Delivering() { flag = false; }
    } delivering(delivering_);
    while (!waiting_.empty()) {
        const std::vector<std::string> next = std::move(waiting_.front());
        waiting_.pop_front();
        handler_(next);
    }
}

}  // namespace brx::ui
