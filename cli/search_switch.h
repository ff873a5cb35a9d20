#pragma once
// The search switches /S: and /SR:. Like the windowed program, all searches of one command
// line share one hidden search dialog: it takes its start directory, subdirectory choice,
// attribute tests and filters from the list's options set when the first search switch
// comes, and it writes its directory, subdirectory choice and filter list back into that
// set (the attribute tests only after a search that ran to its end).
#include <string>
#include <vector>

#include "options/options_record.h"

namespace brx::cli {

struct TCliSession;

struct TSearchDialog {
    std::string Directory;
    bool Subdirs = false;
    TOptionFlags AttributeTests = 0;  // rfUseReadOnly..rfHidden
    std::vector<std::string> Filters;

    static TSearchDialog FromOptions(const TFiles& set);
    // Directory, subdirectory choice and filters into set, as when the dialog is released.
    void WriteBack(TFiles& set) const;
};

// The attribute test bits of an options set's Flags.
inline constexpr TOptionFlags kAttributeTestFlags = rfUseReadOnly | rfUseArchive | rfUseSystem |
                                                    rfUseHidden | rfReadOnly | rfArchive |
                                                    rfSystem | rfHidden;

// Applies one search switch; a bad argument or a directory that cannot be searched is
// reported with the parameter's error message and the next parameter is taken.
void ApplySearchSwitch(TCliSession& session, const std::string& parameter,
                       const std::string& argument, bool subdirs);

// The message for a search parameter that cannot be applied.
std::string IllegalSearchParameterText(const std::string& parameter);

}  // namespace brx::cli
