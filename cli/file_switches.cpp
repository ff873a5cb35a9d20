#include "cli/file_switches.h"

#include "cli/cli_error.h"
#include "cli/session.h"
#include "filelist/add_file.h"
#include "filelist/list_file.h"
#include "options/options_file.h"
#include "platform/error.h"
#include "platform/file_probe.h"

namespace brx::cli {

void ApplyOptionsSwitch(TCliSession& session, const std::string& fileName) {
    if (!FileExists(fileName)) return;
    try {
        LoadOptionsSet(session.OptionsSet, fileName);
    } catch (const BrxError& e) {
        throw CliError(e.what());
    }
}

void ApplyListSwitch(TCliSession& session, const std::string& fileName) {
    if (!FileExists(fileName)) return;
    try {
        // The terminal has no pending messages to let run: the lines go in as one batch.
        AddFiles(session.Files, ReadListFile(fileName));
    } catch (const BrxError& e) {
        throw CliError(e.what());
    }
}

}  // namespace brx::cli
