/*
 * Recognises a switch by its prefix alone and folds a whole command line into the flags that
 * decide about /R, using the same matching for both.
 */
#include "cmdline/command_switches.h"

#include <array>
#include <string_view>

#include "base/ascii_case.h"

namespace brx {

namespace {

struct Prefix {
    std::string_view text;
    Switch kind;
};

// The order of the tests; the prefixes exclude each other.
constexpr std::array<Prefix, 5> kPrefixes = {{{"/O:", Switch::Options},
                                               {"/L:", Switch::List},
                                               {"/S:", Switch::Search},
                                               {"/SR:", Switch::SearchSubdirs},
                                               {"/R", Switch::Run}}};

}  // namespace

SwitchMatch MatchSwitch(const std::string& parameter) {
    for (const Prefix& p : kPrefixes) {
        if (!StartsWithIgnoringAsciiCase(parameter, p.text)) continue;
        // Whatever follows /R is dropped, so "/Rename" counts as /R too.
        if (p.kind == Switch::Run) return {p.kind, {}};
        return {p.kind, parameter.substr(p.text.size())};
    }
    return {};
}

// Flags are set here and not cleared, so the order and repetition of switches make no difference.
void AutoRunFlags::Fold(Switch kind) {
    switch (kind) {
        case Switch::Options: OptionsGiven = true; break;
        case Switch::List:
        case Switch::Search:
        case Switch::SearchSubdirs: FilesGiven = true; break;
        case Switch::Run: RunRequested = true; break;
        case Switch::None: break;
    }
}

AutoRunFlags ClassifyParameters(const std::vector<std::string>& parameters) {
    AutoRunFlags flags;
    for (const std::string& parameter : parameters) flags.Fold(MatchSwitch(parameter).kind);
    return flags;
}

}  // namespace brx
