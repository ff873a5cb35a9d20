#pragma once
// --edit-names and --names-from: renaming the list's files from edited names, one line per
// file in list order, as the name editor of the windowed program does. The lines come from
// the user's editor ($VISUAL, else $EDITOR, else vi) on a temporary file, or from a file.
namespace brx::cli {

struct CliPlan;
struct CliSession;

// True when the plan asks for it.
bool NameEditRequested(const CliPlan& plan);

// Gets the lines, then renames (or, with --dry-run, prints what would be renamed). A file
// of names that cannot be read stops the program (CliError); an editor that fails, a run
// that is not confirmed or a file not renamed worsens the exit status.
void RunNameEdit(CliSession& session, const CliPlan& plan);

}  // namespace brx::cli
