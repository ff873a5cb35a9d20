#include "app/single_instance.h"

#include <chrono>
#include <optional>
#include <thread>

#include "platform/runtime_dir.h"

namespace {

// The holder of the lock may be starting this very moment, its socket not yet bound: a few
// more tries before this process runs on its own.
constexpr int kSendAttempts = 10;
constexpr auto kSendRetryDelay = std::chrono::milliseconds(20);

bool HandOver(const std::string& socketPath, const std::string& stream) {
    for (int attempt = 1;; ++attempt) {
        if (brx::SendTransfer(socketPath, stream)) return true;
        if (attempt == kSendAttempts) return false;
        std::this_thread::sleep_for(kSendRetryDelay);
    }
}

}  // namespace

TSingleInstance CheckSingleInstance(const std::vector<std::string>& parameters) {
    TSingleInstance instance;
    const std::optional<std::string> dir = brx::PrivateRuntimeDir();
    if (!dir) return instance;
    auto lock = std::make_unique<brx::TInstanceLock>(*dir + "/" + brx::kInstanceLockName);
    const std::string socketPath = *dir + "/" + brx::kTransferSocketName;
    switch (lock->State()) {
        case brx::TInstanceLock::TState::Acquired: {
            instance.Role = TSingleInstance::TRole::Single;
            instance.Lock = std::move(lock);
            auto listener = std::make_unique<brx::TTransferListener>(socketPath);
            if (listener->Result()) instance.Listener = std::move(listener);
            return instance;
        }
        case brx::TInstanceLock::TState::HeldElsewhere: {
            brx::TTransferEncoding encoding = brx::EncodeTransfer(parameters);
            if (HandOver(socketPath, encoding.bytes)) {
                instance.Role = TSingleInstance::TRole::HandedOver;
                instance.Refused = std::move(encoding.refused);
            }
            return instance;
        }
        case brx::TInstanceLock::TState::Unavailable: break;
    }
    return instance;
}

std::string RefusedParametersText(const std::vector<std::string>& refused) {
    std::string text =
        "These parameters hold a control character and could not be handed to the running Brixtol:";
    for (const std::string& parameter : refused) text += "\r\n" + parameter;
    return text;
}
