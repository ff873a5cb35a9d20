/*
 * Builds the help and version texts as strings and leaves printing to the caller. HelpText puts
 * fixed paragraphs around lists made from the option, group and switch tables, so a new table row
 * appears without a change here. For each group it picks the matching options, lays out head and
 * explanation in two columns, and ends with the group's note.
 */
#include "cli/help_text.h"

#include "cli/option_table.h"

namespace brx::cli {

namespace {

constexpr std::size_t kHelpColumn = 27;  // where the explanations begin

// "  --name=VALUE" (or "[=VALUE]"), with "-x, " before it for a short option.
std::string OptionHead(const CliOption& option) {
    std::string head = "  ";
    // Gives "  -n, --dry-run" for an option with a letter and "  --undo[=N]" for one without.
    if (option.shortName) head += std::string("-") + option.shortName + ", ";
    head += "--" + std::string(option.name);
    const std::string argument = ArgumentText(option);
    if (option.arg == ArgKind::Required) head += "=" + argument;
    if (option.arg == ArgKind::Optional) head += "[=" + argument + "]";
    return head;
}

// text's lines, each indented by indent but the first, which follows head.
void AppendExplained(std::string& out, const std::string& head, std::string_view text) {
    out += head;
    // A head of 12 characters is padded with 15 spaces. One of 25 still gets 2; from 26 on the
    // explanation starts on a new line, which also keeps the unsigned subtraction below from
    // wrapping round.
    if (head.size() + 1 >= kHelpColumn) out += "\n" + std::string(kHelpColumn, ' ');
    else out += std::string(kHelpColumn - head.size(), ' ');
    for (const char c : text) {
        out += c;
        if (c == '\n') out += std::string(kHelpColumn, ' ');
    }
    out += '\n';
}

// A note, each of its lines indented by two spaces.
void AppendIndented(std::string& out, std::string_view note) {
    out += "  ";
    // Each line break in the note brings the indent of the next line with it.
    for (const char c : note) out += c == '\n' ? std::string("\n  ") : std::string(1, c);
    out += '\n';
}

}  // namespace

std::string HelpText() {
    std::string out = R"(Usage: brixtol-cli [OPTION]... [FILE]...
Rename, move or copy many files in one batch, and give them new time stamps and
attributes. Parameters are applied in order to one file list with its own options
set, which starts as the stored default set of Brixtol. Each FILE is added to the
list at its place, as /L: adds the files of a list; after "--" every parameter is
a FILE.

Switches (the prefix is matched regardless of case: /o:, /sr: ...):
)";
    for (const SwitchText& s : CliSwitches()) AppendExplained(out, "  " + std::string(s.prefix) + std::string(s.value), s.help);
    for (const OptionGroupText& group : CliOptionGroups()) {
        out += "\n" + std::string(group.title) + "\n";
        for (const CliOption& option : CliOptions())
            if (option.group == group.group) AppendExplained(out, OptionHead(option), option.help);
        if (!group.note.empty()) AppendIndented(out, group.note);
    }
    out += R"(
An option whose effect another setting turns off (--name while --change-name=no,
--digits without --enumerate ...) is told on stderr as a warning.

Exit status: 0 when everything planned was done, 1 when some file was not done
(the summary on stderr says which) or the renaming was not confirmed, 2 for bad
usage or input (an unknown option, a FILE that is missing or a folder).
The stored settings are read from $BRIXTOL_REGISTRY_DIR, else
$XDG_CONFIG_HOME/brixtol/registry (~/.config/brixtol/registry); never written.
)";
    return out;
}

// BRX_VERSION must be a string literal, because it is joined to its neighbours at compile time.
std::string VersionText() { return "brixtol-cli " BRX_VERSION "\n"; }

}  // namespace brx::cli
