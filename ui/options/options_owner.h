#pragma once
// What the options dialog works on: the options set of the file list window it serves, the
// main window's default set and the preference "Save every time", and the list window's
// own commands on its set (the "&Quick Settings" menu).
#include <functional>

#include <cstddef>
#include <vector>

#include "filelist/brx_files.h"
#include "options/options_record.h"
#include "platform/user_interface.h"

namespace brx::ui {

enum class QuickSetting { ResetAll, ResetNames, ResetDates, ResetAttributes, Open, SaveAs };

// The help topics the dialog opens (the numbers are the help file's contexts).
enum class HelpTopic { Contents = 0, RenamingConventions = 2, DateConventions = 3 };

// What the main window lends every options dialog.
struct OptionsHost {
    OptionsSet* Defaults = nullptr;
    bool SaveEveryTime = false;
    std::function<void(HelpTopic)> ShowHelp;
};

struct OptionsOwner {
    OptionsSet& ListSet;   // the list window's set: loaded when the dialog opens, written by "&OK"
    OptionsSet& Defaults;  // written by "&Default", and by "&OK" with SaveEveryTime
    bool SaveEveryTime = false;
    // The list window's command on ListSet; the dialog reloads from the set afterwards.
    std::function<void(QuickSetting)> QuickSetting;
    std::function<void(HelpTopic)> ShowHelp;
    // Where the dialog's messages go; none: message boxes over the dialog.
    UserInterface* Messages = nullptr;
    // The list the live example takes its entries from (the marked ones, else the first).
    const TBrxFiles* Files = nullptr;
    std::vector<std::size_t> Marked;
};

}  // namespace brx::ui
