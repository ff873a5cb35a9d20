#pragma once
// The one file list brixtol-cli works on, with its own options set, and what its parameters
// have done to it so far.
#include <algorithm>
#include <optional>

#include "cmdline/search_switch.h"
#include "cli/exit_status.h"
#include "filelist/brx_files.h"
#include "options/options_record.h"
#include "platform/user_interface.h"

namespace brx::cli {

struct TCliSession {
    TBrxFiles Files;
    TFiles OptionsSet;  // a copy of the stored default set at the start
    std::optional<TSearchDialog> Search;  // created by the first search switch
    UserInterface& Ui;
    int Status = kExitDone;  // the worst exit status so far

    void Worsen(int status) { Status = std::max(Status, status); }
};

}  // namespace brx::cli
