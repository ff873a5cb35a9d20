#pragma once
// The automatic run (/R): asked for once, before the parameters are applied, and carried
// out after all of them.
#include "cmdline/command_switches.h"
#include "platform/user_interface.h"

namespace brx::cli {

enum class TRunDecision {
    NotRequested,
    Incomplete,  // /R without an options set or without files: the message was shown
    Declined,
    Confirmed,
};

// Shows the message of an incomplete /R or asks for the confirmation.
TRunDecision CheckAutomaticRun(const TAutoRunFlags& flags, UserInterface& ui);

}  // namespace brx::cli
