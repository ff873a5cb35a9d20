#include "app/transfer_receiver.h"

#include <QSocketNotifier>
#include <utility>

TTransferReceiver::TTransferReceiver(std::unique_ptr<brx::TTransferListener> listener,
                                     THandler handler, QObject* parent)
    : QObject(parent), listener_(std::move(listener)), handler_(std::move(handler)) {
    auto* incoming = new QSocketNotifier(listener_->Fd(), QSocketNotifier::Read, this);
    connect(incoming, &QSocketNotifier::activated, this, &TTransferReceiver::AcceptWaiting);
}

TTransferReceiver::~TTransferReceiver() {
    // The notifiers go before the sockets they watch.
    for (auto& [fd, open] : open_) delete open.notifier;
}

void TTransferReceiver::AcceptWaiting() {
    while (std::optional<brx::TTransferConnection> connection = listener_->Accept()) {
        const int fd = connection->Fd();
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        open_.emplace(fd, TOpen{std::move(*connection), notifier});
        connect(notifier, &QSocketNotifier::activated, this, [this, fd] { ReadFrom(fd); });
        ReadFrom(fd);  // a quick sender may have written everything already
    }
}

void TTransferReceiver::ReadFrom(int fd) {
    auto found = open_.find(fd);
    if (found == open_.end()) return;
    const brx::TTransferConnection::TRead state = found->second.connection.ReadAvailable();
    if (state == brx::TTransferConnection::TRead::Pending) return;
    std::vector<std::string> parameters;
    if (state == brx::TTransferConnection::TRead::Complete) parameters = found->second.connection.Parameters();
    // The notifier may be the one whose signal runs now: it goes when control is back.
    found->second.notifier->setEnabled(false);
    found->second.notifier->deleteLater();
    open_.erase(found);
    if (state == brx::TTransferConnection::TRead::Complete) Deliver(std::move(parameters));
}

void TTransferReceiver::Deliver(std::vector<std::string> parameters) {
    waiting_.push_back(std::move(parameters));
    if (delivering_) return;  // the handler that runs now takes it when it is done
    struct TDelivering {
        bool& flag;
        explicit TDelivering(bool& f) : flag(f) { flag = true; }
        ~TDelivering() { flag = false; }
    } delivering(delivering_);
    while (!waiting_.empty()) {
        const std::vector<std::string> next = std::move(waiting_.front());
        waiting_.pop_front();
        handler_(next);
    }
}
