/*
 * Walks the parameters once, from left to right, and turns them into a plan: some set a field of
 * it at once, others append a step to be run later on the session. Switches and file operands
 * share the one Steps list, so what they do to the session happens in command-line order. Operands
 * are checked and clashing options refused only after the walk, when the whole command line is
 * known. Errors leave as CliError while every step is still unrun.
 */
#include "cli/arguments.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "base/path_split.h"
#include "base/printable_text.h"
#include "cli/cli_error.h"
#include "cli/edited_names.h"
#include "cli/gnu_options.h"
#include "cli/session.h"
#include "filelist/add_file.h"
#include "platform/file_probe.h"
#include "platform/folder_operations.h"

namespace brx::cli {

namespace {

void AddSwitchStep(CliPlan& plan, const std::string& parameter, Switch kind) {
    plan.AutoRun.Fold(kind);
    // A run switch leaves no step behind; only the Fold above records it, because the run comes
    // after all the parameters.
    if (kind != Switch::Run && kind != Switch::None)
        plan.Steps.push_back([parameter](CliSession& s) { s.Switches.Apply(parameter); });
    if (kind == Switch::Options) plan.SetEdits.push_back({{}, parameter});
}

// File operands go into the list at their place among the switches, as /L: would add them;
// operands next to each other are added as one batch.
class Operands {
public:
    void Add(CliPlan& plan, const std::string& operand) {
        // A batch stays open only while its step is the last one. With "a b /L:x c", a opens step
        // 0, b finds size 1 == 0 + 1 and joins it, /L: makes the size 2, and c therefore opens
        // step 2.
        if (!batch_ || plan.Steps.size() != batchStep_ + 1) {
            batch_ = std::make_shared<std::vector<std::string>>();
            batchStep_ = plan.Steps.size();
            // The step shares the vector, so names appended after this line still reach it, and it
            // outlives this object, which is gone once parsing ends.
            plan.Steps.push_back([batch = batch_](CliSession& s) { AddFiles(s.Files, *batch); });
        }
        batch_->push_back(AbsolutePath(operand));
        // The name as typed is kept beside the absolute one, so that Check can quote what the user
        // wrote.
        given_.push_back(operand);
        plan.OperandsGiven = true;
        plan.AutoRun.FilesGiven = true;
    }

    // Every operand names a file; else CliError, before anything is done.
    void Check() const {
        for (const std::string& name : given_) {
            const std::string shown = PrintableText(name);
            if (IsRegularFile(name)) continue;
            if (DirectoryExists(name)) {
                // The searches take a full path.
                const std::string folder(WithoutTrailingSlashes(PrintableText(AbsoluteNormalPath(name))));
                throw CliError("'" + shown + "' is a folder: /S:" + folder + "/*.* adds its files, /SR:" + folder +
                               "/*.* those of its whole tree");
            }
            // Regular files and folders are ruled out by now. ENOENT is passed by hand because the
            // probe's answer is all that is known here, not an errno.
            if (!EntryExists(name)) throw CliError("cannot add '" + shown + "': " + std::strerror(ENOENT));
            throw CliError("cannot add '" + shown + "': not a regular file");
        }
    }

private:
    std::shared_ptr<std::vector<std::string>> batch_;
    std::size_t batchStep_ = 0;
    std::vector<std::string> given_;
};

// --replace and --with come together; a pattern that does not compile stops here.
void CompileReplacement(CliPlan& plan) {
    if (plan.ShowHelp || plan.ShowVersion || (!plan.ReplaceFind && !plan.ReplaceWith)) return;
    if (!plan.ReplaceFind) throw CliError("--with needs --replace");
    if (!plan.ReplaceWith) throw CliError("--replace needs --with (--with= removes what it finds)");
    if (plan.NamesFrom) throw CliError("--replace cannot be combined with --names-from");
    const std::string& flags = plan.ReplaceFlags;
    // The first two settings are on unless their letter is given, the third only with its letter:
    // flags "ig" give true, false, true.
    const ReplaceRequest request{*plan.ReplaceFind, *plan.ReplaceWith, flags.find('l') == std::string::npos,
                                 flags.find('i') == std::string::npos, flags.find('g') != std::string::npos};
    ReplaceError error;
    plan.Replacer = NameReplacer::Compile(request, error);
    if (!plan.Replacer) throw CliError("--replace: " + error.Text());
}

}  // namespace

CliPlan ParseArguments(const std::vector<std::string>& parameters) {
    CliPlan plan;
    Operands operands;
    bool optionsEnded = false;
    // The walk ends at the first request for help or the version, so a bad option after it is
    // never reported, while one before it still throws.
    for (std::size_t i = 0; i < parameters.size() && !plan.ShowHelp && !plan.ShowVersion; ++i) {
        const std::string& p = parameters[i];
        if (optionsEnded) {
            operands.Add(plan, p);
        } else if (p == "--") {
            optionsEnded = true;
        } else if (p.size() > 2 && p.compare(0, 2, "--") == 0) {
            ParseGnuOption(plan, parameters, i);
        } else if (p.size() > 1 && p[0] == '-') {
            // A lone "-" is too short for this branch and goes on to the switch test.
            ParseShortOptions(plan, p);
        } else if (const Switch kind = MatchSwitch(p).kind; kind != Switch::None) {
            AddSwitchStep(plan, p, kind);
        } else {
            operands.Add(plan, p);
        }
    }
    // Returning before the checks lets help appear even when a file operand given earlier is
    // missing.
    if (plan.ShowHelp || plan.ShowVersion) return plan;
    operands.Check();
    // This must come before the two checks below: both look at plan.Replacer, which is set only
    // here.
    CompileReplacement(plan);
    // Both carry out a renaming of their own: one run, asked for once.
    if (NameEditRequested(plan) && plan.AutoRun.RunRequested)
        throw CliError("/R cannot be combined with --edit-names, --names-from, --mapping or --replace");
    if (plan.Mapping && (plan.NamesFrom || plan.EditNames || plan.Replacer))
        throw CliError("--mapping cannot be combined with --edit-names, --replace or another --names-from");
    return plan;
}

}  // namespace brx::cli
