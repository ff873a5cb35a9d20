#pragma once
// The one table of brixtol-cli's GNU-style options: the parser reads it, and --help, the
// manual page and the shell completions are written from it.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brx::cli {

struct CliPlan;

enum class ArgKind { None, Required, Optional };

// The headings --help and the manual page group the options under, in this order.
enum class OptionGroup { Output, Names, Times, Attributes, Actions, Searches, Presets, Journal, Info };

using OptionArgument = std::optional<std::string>;
using ParseOption = void (*)(CliPlan& plan, const std::string& name, const OptionArgument& value);

struct CliOption {
    std::string_view name;  // without the "--"
    ArgKind arg;
    // What the argument is (FILE, DIR, N, PATTERN ...), or empty where words lists it.
    std::string_view value;
    std::span<const std::string_view> words;  // every value there is, when they are few
    OptionGroup group;
    std::string_view help;  // its lines after the first are continued below it
    ParseOption parse;
    char shortName = '\0';  // -h, -V, -n
};

std::span<const CliOption> CliOptions();

struct OptionGroupText {
    OptionGroup group;
    std::string_view title;
    std::string_view note;  // printed after the group's options, may be empty
};
std::span<const OptionGroupText> CliOptionGroups();

// The switches (/O: ...), for the help and the manual page.
struct SwitchText {
    std::string_view prefix;  // "/O:"
    std::string_view value;   // "FILE", empty for /R
    std::string_view help;
};
std::span<const SwitchText> CliSwitches();

// "FILE", or the words joined by '|'; empty without an argument.
std::string ArgumentText(const CliOption& option);
// The option's argument names a file or a folder (the completions offer those).
bool ArgumentIsFile(const CliOption& option);
bool ArgumentIsFolder(const CliOption& option);

// The option of that name or short letter; nullptr when there is none.
const CliOption* FindShortOption(char letter);

}  // namespace brx::cli
