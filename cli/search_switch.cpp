#include "cli/search_switch.h"

#include <cstdlib>

#include "cli/session.h"
#include "filelist/add_file.h"
#include "filelist/file_search.h"
#include "platform/error.h"
#include "platform/file_probe.h"

namespace brx::cli {

namespace {

// Where the search dialog starts when the set names no directory: the user's home.
std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/";
}

}  // namespace

TSearchDialog TSearchDialog::FromOptions(const TFiles& set) {
    TSearchDialog d;
    d.Directory = set.AddFiles.empty() ? HomeDirectory() : set.AddFiles;
    d.Subdirs = set.Has(rfSubdirs);
    d.AttributeTests = set.Options.Flags & kAttributeTestFlags;
    d.Filters = set.Filters;
    return d;
}

void TSearchDialog::WriteBack(TFiles& set) const {
    set.AddFiles = Directory;
    set.Set(rfSubdirs, Subdirs);
    set.Filters = Filters;
}

std::string IllegalSearchParameterText(const std::string& parameter) {
    return "The command line parameter " + parameter + " was illegally formated" + "\n\r" +
           "Full path must be included!";
}

void ApplySearchSwitch(TCliSession& session, const std::string& parameter,
                       const std::string& argument, bool subdirs) {
    if (!session.Search) session.Search = TSearchDialog::FromOptions(session.OptionsSet);
    TSearchDialog& dialog = *session.Search;
    dialog.Subdirs = subdirs;
    try {
        std::string directory, mask;
        if (!SplitSearchArgument(argument, directory, mask) || !DirectoryExists(directory))
            throw BrxError("no directory");
        dialog.Directory = directory;
        dialog.Filters = {mask};
        const TSearchRequest request{dialog.Directory, dialog.Subdirs, dialog.Filters,
                                     dialog.AttributeTests};
        const TSearchOutcome outcome = SearchFiles(
            request, [&](const std::string& path) { AddFile(session.Files, path); }, &session.Ui,
            nullptr);
        if (outcome == TSearchOutcome::Completed)
            session.OptionsSet.Options.Flags =
                (session.OptionsSet.Options.Flags & ~kAttributeTestFlags) | dialog.AttributeTests;
    } catch (const BrxError&) {
        session.Ui.Ask("Brixtol error", IllegalSearchParameterText(parameter), Icon::Exclamation,
                       Buttons::Ok);
        session.Worsen(kExitBadInput);
    }
    dialog.WriteBack(session.OptionsSet);
}

}  // namespace brx::cli
