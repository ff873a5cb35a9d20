/*
 * Settles which role this process takes, using a lock in the private runtime folder. The lock's
 * holder tries to listen on the socket beside it, and others try to send their parameters there. A
 * failure on the way leaves a result the program can still run with.
 */
#include "app/single_instance.h"

#include <chrono>
#include <optional>
#include <thread>

#include "platform/runtime_dir.h"

namespace brx::ui {

namespace {

// The holder of the lock may be starting this very moment, its socket not yet bound: a few
// more tries before this process runs on its own.
constexpr int kSendAttempts = 10;
// Ten attempts have nine pauses between them, so about 180 ms of waiting at most.
constexpr auto kSendRetryDelay = std::chrono::milliseconds(20);

bool HandOver(const std::string& socketPath, const std::string& stream) {
    for (int attempt = 1;; ++attempt) {
        if (SendTransfer(socketPath, stream)) return true;
        if (attempt == kSendAttempts) return false;
        std::this_thread::sleep_for(kSendRetryDelay);
    }
}

}  // namespace

SingleInstance CheckSingleInstance(const std::vector<std::string>& parameters) {
    SingleInstance instance;
    const std::optional<std::string> dir = PrivateRuntimeDir();
    // The role is still Independent here, its default.
    if (!dir) return instance;
    auto lock = std::make_unique<InstanceLock>(*dir + "/" + kInstanceLockName);
    const std::string socketPath = *dir + "/" + kTransferSocketName;
    switch (lock->State()) {
        case InstanceLock::LockState::Acquired: {
            instance.ThisProcess = SingleInstance::Role::Single;
            // The lock is kept even if listening fails below.
            instance.Lock = std::move(lock);
            auto listener = std::make_unique<TransferListener>(socketPath);
            if (listener->Result()) instance.Listener = std::move(listener);
            return instance;
        }
        // If sending fails, the role stays Independent and the refused parameters are not
        // reported.
        case InstanceLock::LockState::HeldElsewhere: {
            TransferEncoding encoding = EncodeTransfer(parameters);
            if (HandOver(socketPath, encoding.bytes)) {
                instance.ThisProcess = SingleInstance::Role::HandedOver;
                instance.Refused = std::move(encoding.refused);
            }
            return instance;
        }
        case InstanceLock::LockState::Unavailable: break;
    }
    return instance;
}

std::string RefusedParametersText(const std::vector<std::string>& refused) {
    std::string text =
        "These parameters hold a control character and could not be handed to the running Brixtol:";
    // Each parameter goes on its own line.
    for (const std::string& parameter : refused) text += "\r\n" + parameter;
    return text;
}

}  // namespace brx::ui
