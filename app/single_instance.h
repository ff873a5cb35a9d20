#pragma once
// One interactive instance at a time. The first start takes the lock of the private runtime
// folder and listens on its hand-over socket; a later start finds the lock held, hands its
// parameters over on that socket and ends. When the folder, the lock or the socket cannot
// be used, the program runs as an instance of its own. Needs no display.
#include <memory>
#include <string>
#include <vector>

#include "platform/instance_lock.h"
#include "platform/transfer_channel.h"

namespace brx::ui {

struct SingleInstance {
    enum class Role {
        Single,       // this process is the single instance (Listener set when it listens)
        HandedOver,   // the running instance has the parameters; this process ends
        Independent,  // runs on its own, holding nothing
    };
    Role ThisProcess = Role::Independent;
    std::unique_ptr<InstanceLock> Lock;          // held for the process's life
    std::unique_ptr<TransferListener> Listener;  // while Single and listening
    std::vector<std::string> Refused;  // parameters the stream could not carry (HandedOver)
};

// Decides, and hands over when another instance runs.
SingleInstance CheckSingleInstance(const std::vector<std::string>& parameters);

// The message about parameters that could not be handed over.
std::string RefusedParametersText(const std::vector<std::string>& refused);

}  // namespace brx::ui
