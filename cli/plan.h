#pragma once
// What the parameters of one brixtol-cli call ask for: the steps applied in order to the
// file list and its options set, and what is done after all of them.
#include <functional>
#include <vector>

#include "cmdline/command_switches.h"

namespace brx::cli {

struct TCliSession;
using TStep = std::function<void(TCliSession&)>;

enum class TOutputFormat { Table, Tsv };

struct TCliPlan {
    std::vector<TStep> Steps;  // in parameter order
    TAutoRunFlags AutoRun;
    bool DryRun = false;
    TOutputFormat Format = TOutputFormat::Table;
    bool AssumeYes = false;  // --yes
    bool ShowHelp = false;   // parsing stopped at --help
    bool ShowVersion = false;
};

}  // namespace brx::cli
