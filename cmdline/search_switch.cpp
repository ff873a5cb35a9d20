#include "cmdline/search_switch.h"

#include "base/printable_text.h"
#include "platform/error.h"
#include "platform/file_probe.h"
#include "platform/home_directory.h"

namespace brx {

TSearchDialog TSearchDialog::FromOptions(const OptionsSet& set) {
    TSearchDialog d;
    // The program's own folder belongs to the system; searches start in the user's home.
    d.Directory = set.AddFiles.empty() ? HomeDirectory() : set.AddFiles;
    d.Subdirs = set.Has(rfSubdirs);
    d.AttributeTests = set.Options.Flags & kAttributeTestFlags;
    d.Filters = set.Filters;
    return d;
}

void TSearchDialog::WriteBack(OptionsSet& set) const {
    set.AddFiles = Directory;
    set.Set(rfSubdirs, Subdirs);
    set.Filters = Filters;
}

void TSearchDialog::StoreAttributeTests(OptionsSet& set) const {
    set.Options.Flags = (set.Options.Flags & ~kAttributeTestFlags) | AttributeTests;
}

TSearchOutcome TSearchDialog::Run(const std::string& argument, bool subdirs, const TAddFiles& addFiles,
                                  UserInterface* ui, const bool* stop) {
    Subdirs = subdirs;
    std::string directory, mask;
    if (!SplitSearchArgument(argument, directory, mask) || !DirectoryExists(directory))
        throw BrxError("no directory to search: " + PrintableText(argument));
    Directory = directory;
    Filters = {mask};
    return SearchFiles({Directory, Subdirs, Filters, AttributeTests}, addFiles, ui, stop);
}

std::string IllegalSearchParameterText(const std::string& parameter) {
    return "The command line parameter " + PrintableText(parameter) + " was illegally formated" + "\n\r" +
           "Full path must be included!";
}

}  // namespace brx
