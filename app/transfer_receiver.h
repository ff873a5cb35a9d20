#pragma once
// The running instance's side of the hand-over: takes the connections of later starts
// from the event loop (also while a modal dialog or a message box runs its own loop) and
// gives each whole transmission, in the order they end, to the handler. A transmission that
// arrives while the handler is still busy with another waits for it. A sender that goes
// beyond the limits of one hand-over (platform/transfer_stream.h) is cut off, nothing it
// sent is used, and the user is told so.
#include <QObject>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/transfer_channel.h"
#include "platform/user_interface.h"

class QSocketNotifier;

namespace brx::ui {

class TransferReceiver : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const std::vector<std::string>& parameters)>;

    TransferReceiver(std::unique_ptr<TransferListener> listener, Handler handler, UserInterface& ui,
                     QObject* parent = nullptr);
    ~TransferReceiver() override;

private:
    struct OpenConnection {
        TransferConnection connection;
        QSocketNotifier* notifier;
    };

    void AcceptWaiting();
    void ReadFrom(int fd);
    void Deliver(std::vector<std::string> parameters);

    std::unique_ptr<TransferListener> listener_;
    Handler handler_;
    UserInterface& ui_;
    std::map<int, OpenConnection> open_;  // by socket
    std::deque<std::vector<std::string>> waiting_;
    bool delivering_ = false;
};

}  // namespace brx::ui
