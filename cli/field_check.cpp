/*
 * Works out which options set the command line will end up with, and checks the pattern and date
 * texts given against it. SetInForce replays the plan's edits in order on a copy of the defaults;
 * CheckGivenTexts then takes that final set and throws at the first text refused. The final set is
 * needed because a later change of method or wildcards decides how an earlier pattern is judged.
 */
#include "cli/field_check.h"

#include <string>

#include "cli/cli_error.h"
#include "cmdline/command_line_driver.h"
#include "engine/compose/date_code.h"
#include "options/pattern_check.h"

namespace brx::cli {

namespace {

// The options set alone, for the /O: switches: no files are added.
class SetOnlySink final : public CommandLineSink {
public:
    SetOnlySink(OptionsSet& set, UserInterface& ui) : set_(set), ui_(ui) {}
    OptionsSet& ListOptionsSet() override { return set_; }
    void AddFiles(const std::vector<std::string>&) override {}
    void ParameterApplied() override {}
    UserInterface& Ui() override { return ui_; }
    void CannotRead(const std::string& message) override { throw CliError(message); }

private:
    OptionsSet& set_;
    UserInterface& ui_;
};

}  // namespace

OptionsSet SetInForce(const CliPlan& plan, const OptionsSet& defaults, UserInterface& ui) {
    OptionsSet inForce = defaults;
    // The driver reaches inForce through the sink, so direct edits and /O: switches change the
    // same set, and whichever comes later in SetEdits wins.
    SetOnlySink sink(inForce, ui);
    CommandLineDriver switches(sink);
    for (const SetEdit& edit : plan.SetEdits) {
        if (edit.Edit)
            edit.Edit(inForce);
        else
            switches.Apply(edit.OptionsSwitch);
    }
    return inForce;
}

void CheckGivenTexts(const CliPlan& plan, const OptionsSet& inForce) {
    const PatternSyntax syntax{inForce.Has(rfAdvanced), inForce.Has(rfWildcards)};
    for (const GivenText& given : plan.GivenTexts) {
        switch (given.Field) {
        case GivenField::Name:
        case GivenField::Ext:
            if (std::string refusal = PatternRefusal(given.Text, syntax,
                                                     given.Field == GivenField::Name ? kIllegalNameField : kIllegalExtField);
                !refusal.empty())
                throw CliError(refusal);
            break;
        case GivenField::DateString:
            if (!DateFormatWorks(given.Text)) throw CliError(std::string(kIllegalDateField));
            break;
        }
    }
}

}  // namespace brx::cli
