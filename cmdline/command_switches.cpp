#include "cmdline/command_switches.h"

#include <array>
#include <string_view>

#include "base/ascii_case.h"

namespace brx {

namespace {

struct TPrefix {
    std::string_view text;
    TSwitch kind;
};

// The order of the tests; the prefixes exclude each other.
constexpr std::array<TPrefix, 5> kPrefixes = {{{"/O:", TSwitch::Options},
                                               {"/L:", TSwitch::List},
                                               {"/S:", TSwitch::Search},
                                               {"/SR:", TSwitch::SearchSubdirs},
                                               {"/R", TSwitch::Run}}};

}  // namespace

TSwitchMatch MatchSwitch(const std::string& parameter) {
    for (const TPrefix& p : kPrefixes) {
        if (!StartsWithIgnoringAsciiCase(parameter, p.text)) continue;
        if (p.kind == TSwitch::Run) return {p.kind, {}};
        return {p.kind, parameter.substr(p.text.size())};
    }
    return {};
}

void TAutoRunFlags::Fold(TSwitch kind) {
    switch (kind) {
        case TSwitch::Options: OptionsGiven = true; break;
        case TSwitch::List:
        case TSwitch::Search:
        case TSwitch::SearchSubdirs: FilesGiven = true; break;
        case TSwitch::Run: RunRequested = true; break;
        case TSwitch::None: break;
    }
}

TAutoRunFlags ClassifyParameters(const std::vector<std::string>& parameters) {
    TAutoRunFlags flags;
    for (const std::string& parameter : parameters) flags.Fold(MatchSwitch(parameter).kind);
    return flags;
}

}  // namespace brx
