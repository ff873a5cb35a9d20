#pragma once
// The decision about the automatic run (/R), taken before any parameter is applied: the
// message of an incomplete /R, or the one confirmation.
#include "cmdline/command_switches.h"

namespace brx {

class UserInterface;

enum class RunDecision {
    NotRequested,
    Incomplete,  // /R without an options set or without files: the message was shown
    Declined,
    Confirmed,
};

RunDecision DecideAutomaticRun(const AutoRunFlags& flags, UserInterface& ui);

}  // namespace brx
