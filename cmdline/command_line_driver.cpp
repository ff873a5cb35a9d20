/*
 * Carries out each parameter on the sink's list as soon as it is matched, so a later switch works
 * on what the earlier ones left there. A file that cannot be read or a search that fails is
 * reported to the sink and the sequence goes on; a lost list ends it. The search dialog lives
 * across parameters, and its settings reach the options set only through Finish.
 */
#include "cmdline/command_line_driver.h"

#include <exception>

#include "filelist/list_file.h"
#include "options/options_file.h"
#include "platform/file_probe.h"
#include "platform/user_interface.h"

namespace brx {

bool CommandLineDriver::Apply(const std::string& parameter) {
    const SwitchMatch match = MatchSwitch(parameter);
    switch (match.kind) {
        case Switch::Options:
        case Switch::List: ApplyFileSwitch(match); break;
        case Switch::Search:
        case Switch::SearchSubdirs: ApplySearchSwitch(parameter, match); break;
        case Switch::Run:
        case Switch::None: break;
    }
    // Asked after the switch has run, because a search lets messages run that can close the list;
    // ParameterApplied must not be called then.
    if (!sink_.ListKept()) return false;
    sink_.ParameterApplied();
    return true;
}

void CommandLineDriver::ApplyFileSwitch(const SwitchMatch& match) {
    // Only a regular file is a file of that name; reading anything else could block
    // (a FIFO) or never end (/dev/zero).
    if (!IsRegularFile(match.argument)) return;
    try {
        if (match.kind == Switch::Options)
            LoadOptionsSet(sink_.ListOptionsSet(), match.argument);
        else
            sink_.AddFiles(ReadListFile(match.argument));
    } catch (const std::exception& error) {
        sink_.CannotRead(error.what());
    }
}

void CommandLineDriver::ApplySearchSwitch(const std::string& parameter, const SwitchMatch& match) {
    // Made once, so an /O: that follows the first search changes the list's set but does not
    // rebuild this dialog.
    if (!search_) search_ = sink_.CreateSearchDialog();
    try {
        search_->Settings().TakeSwitch(match.argument, match.kind == Switch::SearchSubdirs);
        (void)search_->SearchClick();  // stopped or not, what it found is in the list
    } catch (const std::exception&) {
        sink_.Ui().Ask("Brixtol error", IllegalSearchParameterText(parameter), Icon::Exclamation,
                       Buttons::Ok);
        sink_.IllegalParameter();
    }
}

void CommandLineDriver::Finish() {
    if (search_) search_->Release();
    search_.reset();
}

OptionsSet CommandLineDriver::OptionsSetSoFar() const {
    // A copy, so the pending write-back shows in the result while the list's own set stays
    // untouched.
    OptionsSet set = sink_.ListOptionsSet();
    if (search_) search_->Settings().WriteBack(set);
    return set;
}

bool ApplyParameters(const std::vector<std::string>& parameters, CommandLineSink& sink) {
    CommandLineDriver driver(sink);
    for (const std::string& parameter : parameters)
        if (!driver.Apply(parameter)) return false;
    driver.Finish();
    return true;
}

}  // namespace brx
