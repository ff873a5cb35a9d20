#include "cli/cli_error.h"
#include "cli/session.h"
#include "filelist/add_file.h"

namespace brx::cli {

OptionsSet& CliSwitchSink::ListOptionsSet() { return session_.OptionsSet; }

void CliSwitchSink::AddFiles(const std::vector<std::string>& fullPaths) {
    // The terminal has no pending messages to let run: the files go in as one batch.
    brx::AddFiles(session_.Files, fullPaths);
}

void CliSwitchSink::AddFoundFiles(const PathBatch& fullPaths) { session_.FoundFiles.Add(fullPaths); }

void CliSwitchSink::FinishFoundFiles() { session_.FoundFiles.Finish(); }

UserInterface& CliSwitchSink::Ui() { return session_.Ui; }

void CliSwitchSink::CannotRead(const std::string& message) { throw CliError(message); }

void CliSwitchSink::IllegalParameter() { session_.Worsen(kExitBadInput); }

NameOrder CliSwitchSink::ListingOrder() const { return session_.Order; }

}  // namespace brx::cli
