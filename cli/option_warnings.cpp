/*
 * Warns of options that were given but do nothing because of another setting. The table
 * kDependences pairs an option with a test and a reason, and WarnIneffectiveOptions runs through
 * it in order. The tests look at the options finally in force, so a later parameter that changes
 * the other setting is taken into account.
 */
#include "cli/option_warnings.h"

#include <array>
#include <string>

#include "cli/option_words.h"

namespace brx::cli {

namespace {

// idle is a plain function pointer, so the table can be constexpr; the templates below yield one
// function per flag or bit.
struct Dependence {
    std::string_view option;
    bool (*idle)(const CliPlan& plan, const OptionsSet& set);  // true: the option does nothing
    std::string_view why;
};

template <OptionFlag Flag>
bool Off(const CliPlan&, const OptionsSet& set) { return !set.Has(Flag); }
template <OptionFlag Flag>
bool On(const CliPlan&, const OptionsSet& set) { return set.Has(Flag); }
// The three time stamps share DateSet, so the mask picks out one of them.
template <std::uint8_t Bit>
bool TimeNotSet(const CliPlan&, const OptionsSet& set) { return (set.Options.DateSet & Bit) == 0; }
bool CaseKept(const CliPlan&, const OptionsSet& set) { return set.Options.CaseMode == 0; }
// Transport 1 gives "leave"; a value outside the table gives its number, which does not match.
bool InPlace(const CliPlan&, const OptionsSet& set) { return WordOf(kTransportWords, set.Options.Transport) == "leave"; }
bool NothingFormatted(const CliPlan& plan, const OptionsSet&) {
    return !plan.DryRun && !plan.WasGiven("show-list") && plan.Journal != JournalAction::History;
}

// Names stand without "--", as WasGiven takes them. A count above the number of rows would add
// rows with a null idle.
constexpr std::array<Dependence, 13> kDependences = {{
    {"name", Off<rfChangeName>, "the name is not changed (--change-name=no)"},
    {"ext", Off<rfChangeExt>, "the extension is not changed (--change-ext=no)"},
    {"start", Off<rfEnumerate>, "no number is composed into the names (--enumerate=no)"},
    {"step", Off<rfEnumerate>, "no number is composed into the names (--enumerate=no)"},
    {"digits", Off<rfEnumerate>, "no number is composed into the names (--enumerate=no)"},
    {"number-per-folder", Off<rfEnumerate>, "no number is composed into the names (--enumerate=no)"},
    {"unicode-case", CaseKept, "the case of the names is not changed (--case=unchanged)"},
    {"wildcards", On<rfAdvanced>, "wildcards belong to the standard method (--method=advanced)"},
    {"path", InPlace, "the files are renamed in place (--transport=leave)"},
    {"step-created", TimeNotSet<dbCreated>, "no creation time is set (--set-created)"},
    {"step-accessed", TimeNotSet<dbAccessed>, "no access time is set (--set-accessed)"},
    {"step-written", TimeNotSet<dbWritten>, "no write time is set (--set-written)"},
    {"format", NothingFormatted, "nothing is printed in a format (--dry-run, --show-list, --history)"},
}};

}  // namespace

void WarnIneffectiveOptions(const CliPlan& plan, const OptionsSet& inForce, std::ostream& err) {
    // An option left at its default is not mentioned, and several warnings can come from one run.
    for (const Dependence& d : kDependences)
        if (plan.WasGiven(d.option) && d.idle(plan, inForce))
            err << "brixtol-cli: warning: --" << d.option << " has no effect: " << d.why << '\n';
}

}  // namespace brx::cli
