/*
 * Builds a completion script for each of three shells as plain text, from the one option table, so
 * an option added there reaches all of them. Each builder loops over the options and chooses how a
 * value is completed by the same order of tests: fixed words, then files, folders and preset
 * names. The result is read again by a shell, so text is quoted by that shell's rules on the way
 * in. The slash switches are not taken from the table but written out in the bash and fish
 * scripts.
 */
#include "cli/docs/completion_scripts.h"

#include "cli/option_table.h"

namespace brx::cli {

namespace {

// Depends on the exact placeholder in the table: an option whose value is called anything else
// gets no preset names.
bool NamesPreset(const CliOption& option) { return option.value == "NAME"; }

// Without a line break, find gives npos and substr then takes the whole text.
std::string FirstLine(std::string_view help) { return std::string(help.substr(0, help.find('\n'))); }

// Joined by blanks and put unescaped between single quotes in the bash script, so a word must hold
// neither a blank nor an apostrophe.
std::string Words(const CliOption& option) {
    std::string words;
    for (std::string_view w : option.words) words += (words.empty() ? "" : " ") + std::string(w);
    return words;
}

// The names of the presets, one a line, as a shell command.
constexpr const char* kPresetNames =
    R"((cd -- "${XDG_CONFIG_HOME:-$HOME/.config}/brixtol/presets" 2>/dev/null && for f in *.bxs; do [ -f "$f" ] && printf '%s\n' "${f%.bxs}"; done))";

// Text inside single quotes of a shell.
std::string SingleQuoted(std::string_view text) {
    std::string out = "'";
    // An apostrophe cannot be escaped inside the quotes, so they are closed, an escaped one is
    // added and they are opened again: it's becomes 'it'\''s'.
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Text inside single quotes of fish, where \\ and \' are the escapes.
std::string FishQuoted(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out + "'";
}

}  // namespace

std::string BashCompletion() {
    // Four pieces for the script: the long names, the short names, the options that need a value,
    // and the branches of its case statement.
    std::string options, shorts, required, cases;
    for (const CliOption& o : CliOptions()) {
        const std::string name = "--" + std::string(o.name);
        // The trailing "=" is what the script tests to leave out the blank after a sole match, so
        // that the value can be typed straight on.
        options += (options.empty() ? "" : " ") + name + (o.arg == ArgKind::None ? "" : "=");
        if (o.shortName) shorts += std::string(" -") + o.shortName;
        // Joined by "|" because it lands inside the pattern @(...). Options with an optional value
        // are left out: the word after them is not their value.
        if (o.arg == ArgKind::Required) required += (required.empty() ? "" : "|") + name;
        // An option that fits none of these tests gets no branch; the script then returns with
        // nothing to offer for its value.
        if (!o.words.empty())
            cases += "        " + name + ") COMPREPLY=($(compgen -W '" + Words(o) + "' -- \"$value\")) ;;\n";
        else if (ArgumentIsFile(o))
            cases += "        " + name + ") compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- \"$value\")) ;;\n";
        else if (ArgumentIsFolder(o))
            cases += "        " + name + ") compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -d -- \"$value\")) ;;\n";
        else if (NamesPreset(o))
            cases += "        " + name + ") local IFS=$'\\n'; COMPREPLY=($(compgen -W \"$(" + kPresetNames +
                     ")\" -- \"$value\")) ;;\n";
    }
    // The script first works out whether a value is being completed, and only otherwise offers
    // options, switches or files. shorts begins with a blank, which substr(1) drops; the test for
    // empty is needed because substr(1) throws on an empty string.
    return R"(# bash completion for brixtol-cli                                   -*- shell-script -*-
# Made from the option table of brixtol-cli when it was built.

_brixtol_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
    local i option="" value=$cur
    COMPREPLY=()
    for ((i = 1; i < COMP_CWORD; i++)); do
        if [[ ${COMP_WORDS[i]} == -- ]]; then
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -f -- "$cur"))
            return
        fi
    done
    # "=" breaks words: --format=c comes as "--format" "=" "c".
    if [[ $cur == = ]]; then
        option=$prev value=""
    elif [[ $prev == = && $COMP_CWORD -ge 2 ]]; then
        option=${COMP_WORDS[COMP_CWORD-2]}
    elif [[ $cur == --*=* ]]; then
        option=${cur%%=*} value=${cur#*=}
    elif [[ $prev == @()" + required + R"() ]]; then
        option=$prev
    fi
    if [[ -n $option ]]; then
        case $option in
)" + cases + R"(        esac
        return
    fi
    case $cur in
        --*)
            COMPREPLY=($(compgen -W ')" + options + R"(' -- "$cur"))
            [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
            ;;
        -*) COMPREPLY=($(compgen -W ')" + shorts.substr(shorts.empty() ? 0 : 1) + R"( --' -- "$cur")) ;;
        /*)
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -W '/O: /L: /S: /SR: /R' -- "$cur") $(compgen -f -- "$cur"))
            ;;
        *)
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -f -- "$cur"))
            ;;
    esac
}
complete -F _brixtol_cli brixtol-cli
)";
}

std::string ZshCompletion() {
    // In an _arguments spec, brackets enclose the description and colons part the fields, so these
    // are escaped in the text: a:b becomes a\:b.
    const auto escape = [](std::string_view text) {
        std::string out;
        for (const char c : text) {
            if (c == '[' || c == ']' || c == ':' || c == '\\') out += '\\';
            out += c;
        }
        return out;
    };
    std::string arguments;
    for (const CliOption& o : CliOptions()) {
        const std::string name = "--" + std::string(o.name);
        // The last case below, a single blank, makes _arguments show the message without offering
        // any matches.
        std::string action;
        if (!o.words.empty()) action = "(" + Words(o) + ")";
        else if (ArgumentIsFile(o)) action = "_files";
        else if (ArgumentIsFolder(o)) action = "_files -/";
        else if (NamesPreset(o)) action = "_brixtol_cli_presets";
        else action = " ";
        const std::string help = "[" + escape(FirstLine(o.help)) + "]";
        const std::string message = escape(ArgumentText(o));
        std::string argument;
        // "=" accepts the value after the sign or as the next word; "=-" accepts it only after the
        // sign, and the double colon marks it as optional.
        if (o.arg == ArgKind::None) argument = name + help;
        else if (o.arg == ArgKind::Required) argument = name + "=" + help + ":" + message + ":" + action;
        else argument = name + "=-" + help + "::" + message + ":" + action;
        // Both forms carry the list "(-x --name)", so that once one is typed the other is no
        // longer offered. The short spec is added first, before the long one gets its prefix.
        if (o.shortName) {
            const std::string letter = std::string("-") + o.shortName;
            arguments += "  " + SingleQuoted("(" + letter + " " + name + ")" + letter + help) + " \\\n";
            argument = "(" + letter + " " + name + ")" + argument;
        }
        arguments += "  " + SingleQuoted(argument) + " \\\n";
    }
    // Every spec line ends in a backslash, which continues the _arguments call; the line for file
    // operands has none and must stay last.
    return "#compdef brixtol-cli\n# zsh completion for brixtol-cli, made from its option table when it was built.\n\n"
           "_brixtol_cli_presets() {\n  local -a presets\n  presets=(${(f)\"$(" + std::string(kPresetNames) +
           ")\"})\n  _describe -t presets preset presets\n}\n\n"
           "_arguments -S \\\n" + arguments +
           "  '*:file:_files'\n";
}

std::string FishCompletion() {
    // The four backslashes before .bxs are two in the script and one in the pattern after fish has
    // read its quotes, so the dot is matched literally.
    std::string out = "# fish completion for brixtol-cli, made from its option table when it was built.\n"
                      "function __brixtol_cli_presets\n"
                      "    set -l config $HOME/.config\n"
                      "    set -q XDG_CONFIG_HOME[1]; and set config $XDG_CONFIG_HOME\n"
                      "    for f in $config/brixtol/presets/*.bxs\n"
                      "        string replace -r '\\\\.bxs$' '' -- (path basename -- $f)\n"
                      "    end\n"
                      "end\n"
                      "complete -c brixtol-cli -n 'string match -qr \"^/\" -- (commandline -ct)' -f -a '/O: /L: /S: /SR: /R'\n";
    for (const CliOption& o : CliOptions()) {
        std::string line = "complete -c brixtol-cli -l " + std::string(o.name);
        if (o.shortName) line += std::string(" -s ") + o.shortName;
        // Tells fish that the next word is the value. An optional value gets no such mark.
        if (o.arg == ArgKind::Required) line += " -r";
        // -f keeps file names out of the matches, while -F asks for them even where another rule
        // has turned them off.
        if (!o.words.empty()) line += " -f -a " + SingleQuoted(Words(o));
        else if (ArgumentIsFile(o)) line += " -F";
        else if (ArgumentIsFolder(o)) line += " -f -a '(__fish_complete_directories)'";
        else if (NamesPreset(o)) line += " -f -a '(__brixtol_cli_presets)'";
        line += " -d " + FishQuoted(FirstLine(o.help));
        out += line + "\n";
    }
    return out;
}

}  // namespace brx::cli
