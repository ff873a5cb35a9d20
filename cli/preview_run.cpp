/*
 * Builds the preview of the session's list, then prints it or renames by it. Both runs start with
 * BuildListPreview and return at once when it fails, so a preview cut short by an error is neither
 * printed nor carried out. The failure is left in the session's exit status.
 */
#include "cli/preview_run.h"

#include <iostream>

#include "cli/preview_output.h"
#include "cli/session.h"
#include "cli/summary_output.h"
#include "engine/preview/preview.h"
#include "engine/journal/journaled_renaming.h"
#include "platform/error.h"
#include "platform/os_file_system.h"

namespace brx::cli {

namespace {

// False after a composition error, which is shown; nothing may be renamed then.
bool BuildListPreview(CliSession& session, TBrxPrevFiles& preview) {
    // Only a BrxError is turned into a message and a status; other exceptions pass through to the
    // caller.
    try {
        BuildPreview(session.Files, session.OptionsSet, preview, OsFileSystem::Instance(), session.Ui);
        return true;
    } catch (const BrxError& e) {
        session.Ui.ShowMessage(e.what());
        session.Worsen(kExitNotDone);
        return false;
    }
}

}  // namespace

void RunDryRun(CliSession& session, OutputFormat format) {
    TBrxPrevFiles preview;
    if (!BuildListPreview(session, preview)) return;
    switch (format) {
        case OutputFormat::Table: WritePreviewTable(std::cout, session.Files, preview); break;
        case OutputFormat::Tsv: WritePreviewTsv(std::cout, session.Files, preview); break;
        case OutputFormat::Csv:
        case OutputFormat::Json: WritePreviewRecords(std::cout, session.Files, preview, format); break;
    }
}

void RunRenaming(CliSession& session) {
    TBrxPrevFiles preview;
    if (!BuildListPreview(session, preview)) return;
    const RenameSummary summary =
        ExecuteJournaledRenaming(session.Files, session.OptionsSet, preview, OsFileSystem::Instance(), session.Ui);
    WriteSummary(std::cerr, summary);
    // A run that leaves even one planned change undone ends with this status, unless a worse one
    // is already set.
    if (!EverythingDone(summary)) session.Worsen(kExitNotDone);
}

}  // namespace brx::cli
