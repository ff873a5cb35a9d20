#pragma once
// What the parameters of one brixtol-cli call ask for: the steps applied in order to the
// file list and its options set, and what is done after all of them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/command_switches.h"
#include "engine/edit/name_replace.h"
#include "options/options_record.h"

namespace brx::cli {

struct CliSession;
using CliStep = std::function<void(CliSession&)>;

// In the order of --format's words.
enum class OutputFormat { Table, Tsv, Csv, Json };

// A text of the set given by a parameter, checked before anything is done (cli/field_check.h).
enum class GivenField { Name, Ext, DateString };
struct GivenText {
    GivenField Field;
    std::string Text;
};

// An edit of the options set, or an /O: parameter (OptionsSwitch) that loads one into it.
struct SetEdit {
    std::function<void(OptionsSet&)> Edit;
    std::string OptionsSwitch;
};
// What is done with the journals of the last runs instead of any renaming.
enum class JournalAction { None, History, Undo, RecoverFinish, RecoverUndo };

struct CliPlan {
    std::vector<CliStep> Steps;  // in parameter order
    // What the parameters do to the options set alone, in parameter order: replayed on a
    // copy to know the set in force once every parameter is applied.
    std::vector<SetEdit> SetEdits;
    std::vector<GivenText> GivenTexts;  // --name, --ext, --date-format
    AutoRunFlags AutoRun;
    bool DryRun = false;
    OutputFormat Format = OutputFormat::Table;
    bool AssumeYes = false;  // --yes
    bool EditNames = false;  // --edit-names: the names in the user's editor
    std::optional<std::uint8_t> EditParts;  // its PARTS; else the set's EditChoice
    std::optional<std::string> NamesFrom;   // --names-from=FILE ("-": standard input)
    std::optional<std::string> Mapping;     // --mapping=FILE: CSV of old path,new path
    // --replace=PATTERN --with=TEXT --replace-flags=FLAGS: the edited names made by replacing.
    std::optional<std::string> ReplaceFind, ReplaceWith;
    std::string ReplaceFlags;
    std::shared_ptr<const NameReplacer> Replacer;  // compiled from them once every option is read
    std::optional<bool> NaturalOrder;  // --natural-order; else the stored preference
    bool ShowHelp = false;   // parsing stopped at --help
    bool ShowVersion = false;

    // A step that changes only the options set: one of Steps and of SetEdits.
    void EditSet(std::function<void(OptionsSet&)> edit);
    // The long names of the options given, in parameter order (for the warnings about
    // options that do nothing, and for the options that imply another).
    std::vector<std::string_view> GivenOptions;
    bool WasGiven(std::string_view option) const {
        return std::find(GivenOptions.begin(), GivenOptions.end(), option) != GivenOptions.end();
    }
    // Files given as operands, outside /L:.
    bool OperandsGiven = false;
    JournalAction Journal = JournalAction::None;
    std::size_t UndoNth = 1;  // --undo=N: the N-th last run
};

}  // namespace brx::cli
