/*
 * Runs one search with the session's search dialog, adds the found paths to its file list and
 * copies the dialog's settings back to the options set. An error is shown and recorded in the exit
 * status instead of being thrown on.
 */
#include "cli/search_switch.h"

#include "cli/session.h"
#include "filelist/add_file.h"
#include "platform/error.h"

namespace brx::cli {

void ApplySearchSwitch(TCliSession& session, const std::string& parameter,
                       const std::string& argument, bool subdirs) {
    // Made from the options set at the first search and then kept, so later searches go on with
    // the same dialog.
    if (!session.Search) session.Search = TSearchDialog::FromOptions(session.OptionsSet);
    TSearchDialog& dialog = *session.Search;
    try {
        const TSearchOutcome outcome = dialog.Run(
            argument, subdirs, [&](const std::vector<std::string>& paths) { AddFiles(session.Files, paths); },
            &session.Ui, nullptr);
        // Skipped for any other outcome and after an error.
        if (outcome == TSearchOutcome::Completed) dialog.StoreAttributeTests(session.OptionsSet);
    } catch (const BrxError&) {
        session.Ui.Ask("Brixtol error", IllegalSearchParameterText(parameter), Icon::Exclamation,
                       Buttons::Ok);
        session.Worsen(kExitBadInput);
    }
    // Reached after an error too, as the handler above does not return.
    dialog.WriteBack(session.OptionsSet);
}

}  // namespace brx::cli
