/*
 * Puts the manual page together as one roff string, appended in the order of its sections. The
 * fixed sections are literals that already hold their macros and escapes; the switches, options
 * and group notes between them come from the tables. That table text passes through Roff(), which
 * keeps it from being read as roff commands, and the font changes are added around it afterwards,
 * since they would be escaped too if they went in first.
 */
#include "cli/docs/man_page.h"

#include <cstdio>

#include "cli/option_table.h"

namespace brx::cli {

namespace {

// A letter beyond ASCII (UTF-8 from text[i]) as roff's \[uXXXX]; i moves past it.
std::string RoffLetter(std::string_view text, std::size_t& i) {
    // Bytes past the end read as 0, so a sequence cut short at the end of the text is not read
    // beyond it.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(k < text.size() ? text[k] : 0); };
    const unsigned char lead = byte(i);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes.
    // For C3 A9 the length is 2, C3 leaves 3, and 3 << 6 | 0x29 is 0xE9, written as \[u00E9].
    unsigned code = lead & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (byte(i + k) & 0x3F);
    // One less than the length, because the loop in Roff() adds the last step itself.
    i += length - 1;
    // At most 21 bits come out of four bytes, so six hex digits; with the brackets and the final
    // zero that is 11 characters.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\\[u%04X]", code);
    return buffer;
}

// Text for roff: backslashes and hyphens escaped, letters beyond ASCII named, line breaks
// joined into one paragraph.
std::string Roff(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else if (c == '\n') out += ' ';
        else if (static_cast<unsigned char>(c) >= 0x80) out += RoffLetter(text, i);
        else out += c;
    }
    // A line that starts with a dot or an apostrophe is a request to roff and would vanish from
    // the page; the zero-width \& prevents it. Only the start needs this, as line breaks have
    // become blanks.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

// Bold names and an italic argument: a required one reads -x, --name=ARG and an optional one
// --name[=ARG].
std::string OptionHead(const CliOption& option) {
    std::string head;
    if (option.shortName) head += "\\fB\\-" + std::string(1, option.shortName) + "\\fR, ";
    head += "\\fB\\-\\-" + Roff(option.name) + "\\fR";
    const std::string argument = "\\fI" + Roff(ArgumentText(option)) + "\\fR";
    if (option.arg == ArgKind::Required) head += "=" + argument;
    if (option.arg == ArgKind::Optional) head += "[=" + argument + "]";
    return head;
}

std::string Title(std::string_view title) {
    // The colon ending a title is dropped, as the text becomes a heading of its own: "Output:"
    // gives "Output".
    if (title.ends_with(':')) title.remove_suffix(1);
    return Roff(title);
}

}  // namespace

std::string ManPage() {
    // BRX_VERSION must be a macro for a string literal, since it is joined with its neighbours at
    // compile time.
    std::string out = ".TH BRIXTOL\\-CLI 1 \"\" \"Brixtol " BRX_VERSION "\" \"User Commands\"\n"
                      ".SH NAME\nbrixtol\\-cli \\- rename many files at once from the command line\n"
                      ".SH SYNOPSIS\n.B brixtol\\-cli\n.RI [ OPTION ]...\\& [ FILE ]...\n"
                      ".SH DESCRIPTION\n.B brixtol\\-cli\nis the command\\-line front end of\n.BR brixtol (1).\n"
                      "Its parameters are applied in order to one file list with its own options set, which starts\n"
                      "as the stored default set of Brixtol. Each\n.I FILE\nis added to the list at its place, as\n"
                      ".B /L:\nadds the files of a list file; after\n.B \\-\\-\nevery parameter is a file. A folder is no\n"
                      "file: it is searched with\n.B /S:\nor\n.BR /SR: .\n"
                      "It shows the preview of the renaming and, with\n.BR /R ,\ncarries it out. It reads the stored\n"
                      "default options set but never writes it.\n"
                      ".SH SWITCHES\nA switch is recognised by its prefix, in upper or lower case; the text after it is\n"
                      "taken unchanged.\n";
    // The line after .TP is the tag and the next one its indented text, so each must stay on one
    // line; Roff() sees to that by joining line breaks.
    for (const SwitchText& s : CliSwitches()) {
        out += ".TP\n\\fB" + Roff(s.prefix) + "\\fR";
        if (!s.value.empty()) out += "\\fI" + Roff(s.value) + "\\fR";
        out += "\n" + Roff(s.help) + "\n";
    }
    out += ".SH OPTIONS\n";
    for (const OptionGroupText& group : CliOptionGroups()) {
        out += ".SS " + Title(group.title) + "\n";
        // The table is scanned once for each group, which keeps its order within a group. An
        // option whose group is not in CliOptionGroups() does not appear on the page.
        for (const CliOption& option : CliOptions())
            if (option.group == group.group) out += ".TP\n" + OptionHead(option) + "\n" + Roff(option.help) + "\n";
        // .PP ends the indentation of the last option, so that the note reads as belonging to the
        // whole group.
        if (!group.note.empty()) out += ".PP\n" + Roff(group.note) + "\n";
    }
    // In this raw literal a backslash stands for itself, so \- is written once here where the
    // ordinary literals above need \\-.
    out += R"(.PP
An option whose effect another setting turns off (for example \-\-digits without
\-\-enumerate) is told on standard error as a warning.
.SH ENVIRONMENT
.TP
.B BRIXTOL_REGISTRY_DIR
The folder of the settings store, instead of $XDG_CONFIG_HOME/brixtol/registry.
.TP
.B XDG_CONFIG_HOME
The settings store and the presets are kept below it (default ~/.config).
.TP
.B XDG_STATE_HOME
The renaming journal is kept below it (default ~/.local/state).
.TP
.BR VISUAL ", " EDITOR
The editor of \-\-edit\-names (else vi).
.TP
.B TMPDIR
Where the text of \-\-edit\-names is written for the editor (default /tmp).
.SH FILES
.TP
.I $XDG_CONFIG_HOME/brixtol/registry/
The stored settings of Brixtol; the default options set is read from there, never written.
.TP
.I $XDG_CONFIG_HOME/brixtol/presets/NAME.bxs
The presets, one options set each.
.TP
.I $XDG_STATE_HOME/brixtol/journal/
The journals of the last 50 renaming runs, for \-\-history, \-\-undo and \-\-recover.
.SH EXIT STATUS
.TP
.B 0
Everything planned was done.
.TP
.B 1
Some file was not done (the summary on standard error says which), or the renaming was not
confirmed.
.TP
.B 2
Bad usage or input: an unknown option, a value out of range, a file operand that is missing or
a folder; nothing was done.
.SH EXAMPLES
.TP
.B brixtol\-cli \-\-name=Holiday_ \-\-enumerate \-n *.jpg
The preview of numbering the pictures; nothing is changed.
.TP
.B brixtol\-cli /O:set.bxs /L:list.bxl /R \-\-yes
Rename the files of a list by an options set.
.TP
.B brixtol\-cli \-\-mapping=names.csv \-\-yes
Rename every file of the first column of names.csv to the name in the second.
.SH SEE ALSO
.BR brixtol (1)
)";
    return out;
}

}  // namespace brx::cli
