/*
 * Moves search settings between an options set and the dialog, and lets one switch argument
 * replace some of them before the search runs. Attribute tests go back through a method of their
 * own because they are stored at another moment than the rest.
 */
#include "cmdline/search_switch.h"

#include "base/printable_text.h"
#include "platform/error.h"
#include "platform/file_probe.h"
#include "platform/home_directory.h"

namespace brx {

SearchDialog SearchDialog::FromOptions(const OptionsSet& set) {
    SearchDialog d;
    // The program's own folder belongs to the system; searches start in the user's home.
    d.Directory = set.AddFiles.empty() ? HomeDirectory() : set.AddFiles;
    d.Subdirs = set.Has(rfSubdirs);
    // Masked so that no other flag of the set gets in; StoreAttributeTests ORs this field in
    // unmasked and relies on that.
    d.AttributeTests = set.Options.Flags & kAttributeTestFlags;
    d.Filters = set.Filters;
    return d;
}

void SearchDialog::WriteBack(OptionsSet& set) const {
    set.AddFiles = Directory;
    set.Set(rfSubdirs, Subdirs);
    set.Filters = Filters;
}

void SearchDialog::StoreAttributeTests(OptionsSet& set) const {
    set.Options.Flags = (set.Options.Flags & ~kAttributeTestFlags) | AttributeTests;
}

void SearchDialog::TakeSwitch(const std::string& argument, bool subdirs) {
    // Set before the argument is checked, so it changes even when the switch is refused; Directory
    // and Filters then keep their earlier values.
    Subdirs = subdirs;
    std::string directory, mask;
    // The split has to come first, as it fills the directory that the second test looks up.
    if (!SplitSearchArgument(argument, directory, mask) || !DirectoryExists(directory))
        throw BrxError("no directory to search: " + PrintableText(argument));
    Directory = directory;
    Filters = {mask};
}

SearchOutcome SearchDialog::Search(const FoundFiles& found, UserInterface* ui, const bool* stop,
                                     const std::function<void(SearchPhase)>& phase) const {
    return SearchFiles(*this, found, ui, stop, phase);
}

std::string IllegalSearchParameterText(const std::string& parameter) {
    return "The command line parameter " + PrintableText(parameter) + " was illegally formated" + "\n\r" +
           "Full path must be included!";
}

}  // namespace brx
