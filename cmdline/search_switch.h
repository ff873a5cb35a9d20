#pragma once
// The search dialog without its window, and the search switches /S: and /SR:. All searches
// of one command line share one hidden search dialog: it takes its start directory,
// subdirectory choice, attribute tests and filters from the list's options set when the
// first search switch comes, and it writes its directory, subdirectory choice and filter list
// back into that set when it is released (the attribute tests after every search that ran
// to its end).
#include <functional>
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

// The search dialog's settings and its search. The windowed program's dialog holds one and
// shows it; a search runs on these very fields, so filters removed or attribute boxes changed
// while it lets messages run count from the next directory (or listing) on.
struct SearchDialog : SearchRequest {
    // The dialog's starting settings; with no directory in the set it starts in the home
    // directory.
    static SearchDialog FromOptions(const OptionsSet& set);
    // Directory, subdirectory choice and filters into set, as when the dialog is released.
    void WriteBack(OptionsSet& set) const;
    // The attribute tests into set, as after a search that ran to its end.
    void StoreAttributeTests(OptionsSet& set) const;

    // What a caller that does not show the dialog sets before it searches, from one search
    // switch's argument ("/dir/mask"): the subdirectory choice, the directory and the mask
    // as the only filter. Throws BrxError when the argument names no directory to search.
    void TakeSwitch(const std::string& argument, bool subdirs);

    // Searches with these settings and gives the files found, in order, to found: in batches
    // of many listings, and what was found before a stop too; see SearchFiles.
    SearchOutcome Search(const FoundFiles& found, UserInterface* ui, const bool* stop,
                          const std::function<void(SearchPhase)>& phase = {}) const;
};

// The search dialog as the command line and the hand-over use it: made for one list from its
// options set and never shown.
class HiddenSearch {
public:
    virtual ~HiddenSearch() = default;
    // The settings the caller changes before SearchClick.
    virtual SearchDialog& Settings() = 0;
    // What the dialog's "&OK" does: searches, adds the files found to the list and, when the
    // search ran to its end, stores the attribute tests into the list's options set. Throws
    // BrxError when the start directory is gone.
    virtual SearchOutcome SearchClick() = 0;
    // Releasing the dialog: directory, subdirectory choice and filters into the list's set.
    virtual void Release() = 0;
};

// The message for a search parameter that cannot be applied.
std::string IllegalSearchParameterText(const std::string& parameter);

}  // namespace brx
