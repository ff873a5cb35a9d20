#pragma once
// The switches of the command line (/O:, /L:, /S:, /SR:, /R). A parameter is recognised by
// its first characters: it is upper-cased (A-Z only) and compared with each prefix in this
// order; the text after the prefix is the argument, unchanged. Anything else is ignored.
#include <string>
#include <vector>

namespace brx {

enum class Switch { None, Options, List, Search, SearchSubdirs, Run };

struct [[nodiscard]] SwitchMatch {
    Switch kind = Switch::None;
    std::string argument;  // empty for Run and None
};

SwitchMatch MatchSwitch(const std::string& parameter);

// The folding of the parameters that decides about the automatic run; only the prefixes
// count, not whether the named files exist.
struct AutoRunFlags {
    bool OptionsGiven = false;  // "/O:"
    bool FilesGiven = false;    // "/L:", "/S:", "/SR:"
    bool RunRequested = false;  // "/R"
    void Fold(Switch kind);
};

AutoRunFlags ClassifyParameters(const std::vector<std::string>& parameters);

}  // namespace brx
