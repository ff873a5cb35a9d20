#pragma once
// Applies the command line's switches, in order, to the one file list of a sink:
//   /O:file   loads the options set into the list's set
//   /L:file   adds every file named in the list file
//   /S:dir/mask, /SR:dir/mask   searches dir (with /SR: its whole tree) and adds what it finds
// /R and unrecognised parameters change nothing. A file for /O: or /L: that is not a
// regular file (missing, a directory, a FIFO, a device) is skipped without a message.
// All searches of one command line share one hidden search dialog, made at the first search
// switch from the list's options set; releasing it after the last parameter writes its
// directory, subdirectory choice and filters back into that set, once.
#include <memory>
#include <string>
#include <vector>

#include "cmdline/command_line_sink.h"
#include "cmdline/command_switches.h"
#include "cmdline/search_switch.h"

namespace brx {

class CommandLineDriver {
public:
    explicit CommandLineDriver(CommandLineSink& sink) : sink_(sink) {}
    CommandLineDriver(const CommandLineDriver&) = delete;
    CommandLineDriver& operator=(const CommandLineDriver&) = delete;

    // Applies one parameter. False when the list is gone: nothing more may be applied.
    bool Apply(const std::string& parameter);
    // Releases the search dialog, if a search switch made one. After the last parameter.
    void Finish();
    // The list's options set as Finish will leave it (for showing or saving it between
    // parameters).
    OptionsSet OptionsSetSoFar() const;

private:
    void ApplyFileSwitch(const SwitchMatch& match);
    void ApplySearchSwitch(const std::string& parameter, const SwitchMatch& match);

    CommandLineSink& sink_;
    std::unique_ptr<HiddenSearch> search_;  // made by the sink at the first search switch
};

// Every parameter in order, then Finish. False when the list went away meanwhile (then
// nothing is written back).
bool ApplyParameters(const std::vector<std::string>& parameters, CommandLineSink& sink);

}  // namespace brx
