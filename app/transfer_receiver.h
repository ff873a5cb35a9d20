#pragma once
// The running instance's side of the hand-over: takes the connections of later starts
// from the event loop (also while a modal dialog or a message box runs its own loop) and
// gives each whole transmission, in the order they end, to the handler. A transmission that
// arrives while the handler is still busy with another waits for it.
#include <QObject>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/transfer_channel.h"

class QSocketNotifier;

class TTransferReceiver : public QObject {
    Q_OBJECT
public:
    using THandler = std::function<void(const std::vector<std::string>& parameters)>;

    TTransferReceiver(std::unique_ptr<brx::TTransferListener> listener, THandler handler,
                      QObject* parent = nullptr);
    ~TTransferReceiver() override;

private:
    struct TOpen {
        brx::TTransferConnection connection;
        QSocketNotifier* notifier;
    };

    void AcceptWaiting();
    void ReadFrom(int fd);
    void Deliver(std::vector<std::string> parameters);

    std::unique_ptr<brx::TTransferListener> listener_;
    THandler handler_;
    std::map<int, TOpen> open_;  // by socket
    std::deque<std::vector<std::string>> waiting_;
    bool delivering_ = false;
};
