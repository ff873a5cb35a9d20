#include "cli/edited_names.h"

#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_error.h"
#include "cli/mapping.h"
#include "cli/plan.h"
#include "cli/record_format.h"
#include "cli/session.h"
#include "cli/summary_output.h"
#include "cli/text_format.h"
#include "engine/journal/journaled_renaming.h"
#include "engine/edit/name_edit_run.h"
#include "engine/edit/name_edit_text.h"
#include "platform/file_operations.h"
#include "platform/os_file_system.h"
#include "platform/process.h"
#include "platform/spawn_program.h"
#include "platform/temporary_file.h"
#include "platform/whole_file.h"

namespace brx::cli {

namespace {

// The editor the user has chosen; it may carry its own arguments ("emacs -nw").
std::string EditorCommand() {
    // An empty variable is passed over like an unset one, so an empty VISUAL still lets EDITOR
    // decide.
    for (const char* variable : {"VISUAL", "EDITOR"})
        if (std::string value = EnvironmentValue(variable); !value.empty()) return value;
    return "vi";
}

// The text after the user's editor had it; false when the editor failed (it is told).
bool EditInEditor(CliSession& session, std::string& text) {
    // Removed however the editing ends.
    const TemporaryFile file("brixtol-names-", ".txt");
    if (!file)
        throw CliError("cannot create a temporary file in " + TempDirectory() + ": " + std::strerror(file.ErrorNumber()));
    const std::string& name = file.Path();
    if (const OpResult written = WriteAll(file.Fd(), text, name); !written) throw CliError(written.error);
    // Through the shell, as every program runs $EDITOR: the file name goes in as "$1", so it
    // is never read as shell text.
    std::string error;
    // With EDITOR="emacs -nw" the shell gets the script: emacs -nw "$1". The "sh" after it fills
    // $0, which makes the file name $1; without it the name would land in $0 and the editor would
    // get an empty argument.
    const int status = RunOnTerminalAndWait({"/bin/sh", "-c", EditorCommand() + " \"$1\"", "sh", name}, error);
    // A negative status has its reason in error; a positive one is reported by number. In both
    // cases the file is not read back, so half-finished edits rename nothing.
    if (status != 0) {
        session.Ui.ShowMessage((status < 0 ? error : "the editor ended with status " + std::to_string(status)) +
                               "; nothing was renamed");
        session.Worsen(kExitNotDone);
        return false;
    }
    // Read by name and not through file.Fd(): an editor may save by putting a new file in place of
    // the old one, and the descriptor would still lead to the old text.
    if (const OpResult read = ReadWholeFile(name, text); !read) throw CliError(read.error);
    return true;
}

std::string ReadNames(const std::string& option, const std::string& source) {
    std::string text;
    const OpResult read = source == "-" ? ReadStandardInput(text) : ReadWholeFile(source, text);
    if (!read) throw CliError("--" + option + ": " + read.error);
    return text;
}

// --dry-run: each file that would get a new name, or why its line is refused.
void PrintPlan(const CliSession& session, std::uint8_t parts, const std::vector<std::string>& lines,
               OutputFormat format) {
    const std::vector<EditedPair> pairs = PlanEditedNames(session.Files, parts, lines);
    if (format == OutputFormat::Csv || format == OutputFormat::Json) {
        RecordFormat record(format);
        std::string out = record.Header({"index", "old", "new", "refusal"});
        for (std::size_t n = 0; n < pairs.size(); ++n) {
            const EditedPair& pair = pairs[n];
            record.Begin(out, n);
            record.Number(out, "index", pair.Index);
            record.Text(out, "old", pair.OldPath);
            record.Text(out, "new", pair.New.Refusal.empty() ? pair.New.NewPath : "");
            record.Text(out, "refusal", pair.New.Refusal);
            record.End(out);
        }
        std::cout << out << record.Footer();
        return;
    }
    for (const EditedPair& pair : pairs) {
        const std::string outcome = pair.New.Refusal.empty() ? pair.New.NewPath : "";
        if (format == OutputFormat::Tsv)
            std::cout << pair.Index << '\t' << EscapeField(pair.OldPath) << '\t' << EscapeField(outcome) << '\t'
                      << pair.New.Refusal << '\n';
        else
            std::cout << pair.Index << ": " << EscapeField(pair.OldPath) << "\n    -> "
                      << (outcome.empty() ? "refused: " + pair.New.Refusal : EscapeField(outcome)) << '\n';
    }
}

// --replace: each line with its matches replaced; a line the pattern cannot be matched on
// (the match limit) stays as it is, and is told.
void ReplaceInLines(CliSession& session, const NameReplacer& replacer, std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        NameReplacer::Result result = replacer.Apply(lines[i]);
        if (!result.Error.empty()) {
            session.Ui.ShowMessage("--replace: " + result.Error + " on " + EscapeField(lines[i]) + "; it keeps its name");
            session.Worsen(kExitNotDone);
            continue;
        }
        lines[i] = std::move(result.Text);
    }
}

}  // namespace

bool NameEditRequested(const CliPlan& plan) {
    return plan.EditNames || plan.NamesFrom || plan.Mapping || plan.Replacer;
}

void RunNameEdit(CliSession& session, const CliPlan& plan) {
    const std::uint8_t chosen = session.OptionsSet.Options.EditChoice;
    std::uint8_t parts = plan.EditParts.value_or(chosen < kEditPartsCount ? chosen : std::uint8_t{epName});
    std::vector<std::string> lines;
    if (plan.Mapping) {
        parts = epPathNameExt;
        lines = MappingLines(session, ReadMapping(ReadNames("mapping", *plan.Mapping)));
    } else if (plan.NamesFrom) {
        lines = SplitEditedLines(ReadNames("names-from", *plan.NamesFrom));
    } else {
        std::string text = BuildEditText(session.Files, parts, nullptr);
        // With --replace, --edit-names only chooses the parts: the replacing edits the names.
        if (!plan.Replacer && !EditInEditor(session, text)) return;
        lines = SplitEditedLines(text);
    }
    if (plan.Replacer) ReplaceInLines(session, *plan.Replacer, lines);
    if (plan.DryRun) {
        PrintPlan(session, parts, lines, plan.Format);
        return;
    }
    const NameEditResult result =
        RenameFromEditedNames(session.Files, parts, lines, OsFileSystem::Instance(), session.Ui,
                              [&] { return BeginRunJournal(session.Ui); });
    if (!result.Started) {
        session.Worsen(kExitNotDone);
        return;
    }
    WriteSummary(std::cerr, result.Summary);
    if (!EverythingDone(result.Summary)) session.Worsen(kExitNotDone);
}

}  // namespace brx::cli
