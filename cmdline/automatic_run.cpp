/*
 * Turns the three switch flags into the decision about an automatic run, showing at most one
 * message on the way and leaving the renaming itself to the caller.
 */
#include "cmdline/automatic_run.h"

#include "platform/user_interface.h"

namespace brx {

RunDecision DecideAutomaticRun(const AutoRunFlags& flags, UserInterface& ui) {
    if (!flags.RunRequested) return RunDecision::NotRequested;
    // Either half missing is enough: /R with /O: alone ends here just as /R with /L: alone does.
    if (!flags.OptionsGiven || !flags.FilesGiven) {
        ui.Ask("Brixtol error",
               "You have specified the '/R' parameter on the command line.\r\n"
               "For Brixtol to run automatically, you also have to specify both\r\n"
               "a options set (/O:) and either a file list (/L:) or a file search\r\n"
               "command (/S:) on the command line.\r\n\r\n"
               "Brixtol will be started with the specified options.",
               Icon::Exclamation, Buttons::Ok);
        return RunDecision::Incomplete;
    }
    const Answer answer = ui.Ask("Brixtol",
                                 "Brixtol is about to run an automatic renaming process.\r\n"
                                 "Is it OK to rename the specified files?",
                                 Icon::Question, Buttons::YesNo);
    // Any answer other than Yes counts as a refusal.
    return answer == Answer::Yes ? RunDecision::Confirmed : RunDecision::Declined;
}

}  // namespace brx
