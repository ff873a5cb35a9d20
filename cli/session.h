#pragma once
// The one file list brixtol-cli works on, with its own options set, and what its parameters
// have done to it so far.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cli/exit_status.h"
#include "cli/plan.h"
#include "cmdline/command_line_driver.h"
#include "filelist/add_file.h"
#include "filelist/brx_files.h"
#include "options/options_record.h"
#include "platform/user_interface.h"

namespace brx::cli {

struct CliSession;

// The switches fill the session's list: unreadable input stops the program (CliError), a
// search parameter that cannot be applied worsens the exit status.
class CliSwitchSink final : public CommandLineSink {
public:
    explicit CliSwitchSink(CliSession& session) : session_(session) {}
    OptionsSet& ListOptionsSet() override;
    void AddFiles(const std::vector<std::string>& fullPaths) override;
    // Probes a batch while the search gathers the next.
    void AddFoundFiles(const PathBatch& fullPaths) override;
    void FinishFoundFiles() override;
    void ParameterApplied() override {}
    UserInterface& Ui() override;
    void CannotRead(const std::string& message) override;
    void IllegalParameter() override;
    NameOrder ListingOrder() const override;

private:
    CliSession& session_;
};

struct CliSession {
    CliSession(brx::OptionsSet defaults, UserInterface& ui) : OptionsSet(std::move(defaults)), Ui(ui) {}
    CliSession(const CliSession&) = delete;
    CliSession& operator=(const CliSession&) = delete;

    TBrxFiles Files;
    FoundFilesAdder FoundFiles{Files, true};  // the searches' files are listed as regular files
    brx::OptionsSet OptionsSet;  // a copy of the stored default set at the start
    UserInterface& Ui;
    int Status = kExitDone;  // the worst exit status so far
    OutputFormat Format = OutputFormat::Table;  // --format, for every output
    NameOrder Order = NameOrder::Bytes;  // of the searches' listings: --natural-order or the preference

    void Worsen(int status) { Status = std::max(Status, status); }

private:
    CliSwitchSink sink_{*this};

public:
    CommandLineDriver Switches{sink_};  // applies /O:, /L:, /S:, /SR:
};

}  // namespace brx::cli
