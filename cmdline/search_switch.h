#pragma once
// The search switches /S: and /SR:. All searches of one command line share one hidden search
// dialog: it takes its start directory, subdirectory choice, attribute tests and filters
// from the list's options set when the first search switch comes, and it writes its
// directory, subdirectory choice and filter list back into that set when it is released
// (the attribute tests after every search that ran to its end).
#include <string>
#include <vector>

#include "filelist/file_search.h"
#include "options/options_record.h"

namespace brx {

class UserInterface;

// The attribute test bits of an options set's Flags.
inline constexpr TOptionFlags kAttributeTestFlags = rfUseReadOnly | rfUseArchive | rfUseSystem |
                                                    rfUseHidden | rfReadOnly | rfArchive |
                                                    rfSystem | rfHidden;

struct TSearchDialog {
    std::string Directory;
    bool Subdirs = false;
    TOptionFlags AttributeTests = 0;  // rfUseReadOnly..rfHidden
    std::vector<std::string> Filters;

    // The dialog's starting settings; with no directory in the set it starts in the home
    // directory.
    static TSearchDialog FromOptions(const OptionsSet& set);
    // Directory, subdirectory choice and filters into set, as when the dialog is released.
    void WriteBack(OptionsSet& set) const;

    // The attribute tests into set, as after a search that ran to its end.
    void StoreAttributeTests(OptionsSet& set) const;

    // Applies one search switch's argument ("/dir/mask"): searches and gives the files
    // found, in order and in batches, to addFiles. Throws BrxError when the argument names
    // no directory to search.
    TSearchOutcome Run(const std::string& argument, bool subdirs, const TAddFiles& addFiles,
                       UserInterface* ui, const bool* stop);
};

// The message for a search parameter that cannot be applied.
std::string IllegalSearchParameterText(const std::string& parameter);

}  // namespace brx
