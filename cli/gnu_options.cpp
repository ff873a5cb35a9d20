#include "cli/gnu_options.h"

#include <array>
#include <iostream>
#include <optional>
#include <string_view>
#include <type_traits>

#include "cli/cli_error.h"
#include "cli/list_output.h"
#include "cli/option_words.h"
#include "cli/options_output.h"
#include "cli/session.h"
#include "cli/value_parsers.h"
#include "filelist/list_file.h"
#include "options/options_file.h"
#include "options/options_reset.h"
#include "platform/error.h"
#include "platform/folder_operations.h"

namespace brx::cli {

namespace {

using OptionArgument = std::optional<std::string>;

enum class ArgKind { None, Required, Optional };

struct GnuOption {
    std::string_view name;
    ArgKind arg;
    void (*parse)(CliPlan& plan, const std::string& name, const OptionArgument& value);
};

void Edit(CliPlan& plan, std::function<void(OptionsSet&)> edit) { plan.EditSet(std::move(edit)); }

template <std::size_t N>
std::uint8_t ParseWord(const std::string& name, const std::string& value,
                       const std::array<std::string_view, N>& words) {
    if (auto found = FindWord(words, value)) return *found;
    std::string expected;
    for (std::string_view w : words) expected += (expected.empty() ? "" : "|") + std::string(w);
    throw CliError("invalid value '" + value + "' for --" + name + " (expected " + expected + ")");
}

// --NAME[=yes|no] for one flag of the set.
template <OptionFlag Flag>
void FlagOption(CliPlan& plan, const std::string& name, const OptionArgument& value) {
    const bool on = ParseYesNo(name, value);
    Edit(plan, [on](OptionsSet& set) { set.Set(Flag, on); });
}

// --NAME=A|B where A clears and B sets one flag.
template <OptionFlag Flag, const std::array<std::string_view, 2>& Words>
void ChoiceOption(CliPlan& plan, const std::string& name, const OptionArgument& value) {
    const bool on = ParseWord(name, *value, Words) == 1;
    Edit(plan, [on](OptionsSet& set) { set.Set(Flag, on); });
}

// --NAME=WORD for an enumerated field of the head; the word's position is the value.
template <auto Field, const auto& Words>
void WordOption(CliPlan& plan, const std::string& name, const OptionArgument& value) {
    const std::uint8_t word = ParseWord(name, *value, Words);
    Edit(plan, [word](OptionsSet& set) { set.Options.*Field = word; });
}

// --NAME=TEXT for one string of the set; the options dialog's check applies to it.
template <std::string OptionsSet::*Field, GivenField Given>
void TextOption(CliPlan& plan, const std::string&, const OptionArgument& value) {
    Edit(plan, [text = *value](OptionsSet& set) { set.*Field = text; });
    plan.GivenTexts.push_back({Given, *value});
}

// The time stamp of an option named "<verb>-<stamp>".
const TimeStampWord& StampOf(const std::string& name) {
    const std::string stamp = name.substr(name.find('-') + 1);
    for (const TimeStampWord& w : kTimeStampWords)
        if (w.word == stamp) return w;
    throw std::logic_error("no time stamp in option " + name);
}

void SetTime(CliPlan& plan, const std::string& name, const OptionArgument& value) {
    const TimeStampWord& stamp = StampOf(name);
    const FILETIME time = ParseLocalTime(name, *value);
    Edit(plan, [stamp, time](OptionsSet& set) {
        set.Options.*stamp.time = time;
        set.Options.DateSet |= stamp.bit;
    });
}

void KeepTime(CliPlan& plan, const std::string& name, const OptionArgument&) {
    const std::uint8_t bit = StampOf(name).bit;
    Edit(plan, [bit](OptionsSet& set) { set.Options.DateSet &= static_cast<std::uint8_t>(~bit); });
}

void StepTime(CliPlan& plan, const std::string& name, const OptionArgument& value) {
    const TimeStampWord& stamp = StampOf(name);
    const IncrementAmounts amounts = ParseIncrement(name, *value);
    FILETIME encoded = 0;
    if (!EncodeIncrement(amounts, encoded))
        throw CliError("invalid value '" + *value + "' for --" + name);
    // A zero step means the time does not advance.
    const bool advancing = !(amounts == IncrementAmounts{});
    Edit(plan, [stamp, encoded, advancing](OptionsSet& set) {
        set.Options.*stamp.step = encoded;
        set.Options.DateIncrease = static_cast<std::uint8_t>(
            advancing ? (set.Options.DateIncrease | stamp.bit) : (set.Options.DateIncrease & ~stamp.bit));
    });
}

// --NAME=N for one numeric field of the head, N within [Min, Max].
template <auto Field, std::int64_t Min, std::int64_t Max>
void NumberOption(CliPlan& plan, const std::string& name, const OptionArgument& value) {
    const std::int64_t n = ParseInteger(name, *value, Min, Max);
    Edit(plan, [n](OptionsSet& set) {
        set.Options.*Field = static_cast<std::decay_t<decltype(set.Options.*Field)>>(n);
    });
}

void Reset(CliPlan& plan, const std::string& name, const OptionArgument& value) {
    static constexpr std::array<std::string_view, 4> kParts = {"names", "dates", "attributes",
                                                              "all"};
    static constexpr std::array<void (*)(OptionsSet&), 4> kResets = {ResetNames, ResetDates,
                                                                ResetAttributes, ResetAll};
    const auto reset = kResets[ParseWord(name, *value, kParts)];
    Edit(plan, [reset](OptionsSet& set) { reset(set); });
}

// --show-*: writes what Write makes of the session to the standard output.
template <void (*Write)(std::ostream&, const CliSession&)>
void PrintOption(CliPlan& plan, const std::string&, const OptionArgument&) {
    plan.Steps.push_back([](CliSession& s) { Write(std::cout, s); });
}
void WriteOptions(std::ostream& out, const CliSession& s) { out << FormatOptionsSet(s.Switches.OptionsSetSoFar()); }
void WriteList(std::ostream& out, const CliSession& s) { WriteListTsv(out, s.Files); }

// --save-*=FILE: a failure to write stops the program.
template <void (*Save)(CliSession&, const std::string&)>
void SaveOption(CliPlan& plan, const std::string& name, const OptionArgument& value) {
    plan.Steps.push_back([name, file = *value](CliSession& s) {
        try {
            Save(s, file);
        } catch (const BrxError& e) {
            throw CliError("--" + name + ": " + e.what());
        }
    });
}
void SaveOptionsTo(CliSession& s, const std::string& file) {
    SaveOptionsSet(s.Switches.OptionsSetSoFar(), file);
}
void SaveListTo(CliSession& s, const std::string& file) { SaveListFile(s.Files, file, &s.Ui); }

// --edit-names[=PARTS]: PARTS is a part code 0..3 or its word.
void EditNamesOption(CliPlan& plan, const std::string& name, const OptionArgument& value) {
    plan.EditNames = true;
    if (!value) return;
    if (value->size() == 1 && (*value)[0] >= '0' && (*value)[0] <= '3')
        plan.EditParts = static_cast<std::uint8_t>((*value)[0] - '0');
    else
        plan.EditParts = ParseWord(name, *value, kEditPartWords);
}


// --history, --undo[=N], --recover=finish|undo: done instead of any renaming.
void JournalOption(CliPlan& plan, const std::string& name, const OptionArgument& value) {
    if (name == "history") {
        plan.Journal = JournalAction::History;
    } else if (name == "undo") {
        plan.Journal = JournalAction::Undo;
        plan.UndoNth = value ? static_cast<std::size_t>(ParseInteger(name, *value, 1, 1000000)) : 1;
    } else {
        static constexpr std::array<std::string_view, 2> kRecoverWords = {"finish", "undo"};
        plan.Journal = ParseWord(name, *value, kRecoverWords) == 0 ? JournalAction::RecoverFinish
                                                                    : JournalAction::RecoverUndo;
    }
}

// --replace-flags=FLAGS: letters of i (any letter case), g (every match), l (a plain text).
void ReplaceFlagsOption(CliPlan& plan, const std::string& name, const OptionArgument& value) {
    if (value->find_first_not_of("igl") != std::string::npos)
        throw CliError("invalid value '" + *value + "' for --" + name + " (expected letters of i, g, l)");
    plan.ReplaceFlags = *value;
}

constexpr std::array<GnuOption, 49> kOptions = {{
    {"history", ArgKind::None, JournalOption},
    {"undo", ArgKind::Optional, JournalOption},
    {"recover", ArgKind::Required, JournalOption},
    {"help", ArgKind::None, [](CliPlan& p, const std::string&, const OptionArgument&) { p.ShowHelp = true; }},
    {"version", ArgKind::None,
     [](CliPlan& p, const std::string&, const OptionArgument&) { p.ShowVersion = true; }},
    {"show-options", ArgKind::None, PrintOption<WriteOptions>},
    {"save-options", ArgKind::Required, SaveOption<SaveOptionsTo>},
    {"show-list", ArgKind::None, PrintOption<WriteList>},
    {"save-list", ArgKind::Required, SaveOption<SaveListTo>},
    {"name", ArgKind::Required, TextOption<&OptionsSet::Name, GivenField::Name>},
    {"ext", ArgKind::Required, TextOption<&OptionsSet::Ext, GivenField::Ext>},
    {"method", ArgKind::Required, ChoiceOption<rfAdvanced, kMethodWords>},
    {"wildcards", ArgKind::Optional, FlagOption<rfWildcards>},
    {"enumerate", ArgKind::Optional, FlagOption<rfEnumerate>},
    {"start", ArgKind::Required, NumberOption<&TOptionsRecord::Start, 0, 9999999>},
    {"step", ArgKind::Required, NumberOption<&TOptionsRecord::Step, 1, 1000>},
    {"digits", ArgKind::Required, NumberOption<&TOptionsRecord::Digits, 1, 9>},
    {"case", ArgKind::Required, WordOption<&TOptionsRecord::CaseMode, kCaseWords>},
    {"transport", ArgKind::Required, WordOption<&TOptionsRecord::Transport, kTransportWords>},
    {"path", ArgKind::Required,
     [](CliPlan& p, const std::string& n, const OptionArgument& v) {
         if (v->empty()) throw CliError("--" + n + " needs a directory");
         // A relative target means the current directory's, as for any command.
         const std::string dir = AbsoluteNormalPath(*v);
         Edit(p, [dir](OptionsSet& set) { set.Path = dir; });
     }},
    {"on-conflict", ArgKind::Required, ChoiceOption<rfRecycleOnConflict, kConflictWords>},
    {"change-name", ArgKind::Optional, FlagOption<rfChangeName>},
    {"change-ext", ArgKind::Optional, FlagOption<rfChangeExt>},
    {"disregard-ext", ArgKind::Optional, FlagOption<rfDisregardExt>},
    {"number-per-folder", ArgKind::Optional, FlagOption<rfNumberPerFolder>},
    {"unicode-case", ArgKind::Optional, FlagOption<rfUnicodeCase>},
    {"date-format", ArgKind::Required, TextOption<&OptionsSet::DateString, GivenField::DateString>},
    {"date-source", ArgKind::Required, ChoiceOption<rfClockDate, kDateSourceWords>},
    {"set-created", ArgKind::Required, SetTime},
    {"set-accessed", ArgKind::Required, SetTime},
    {"set-written", ArgKind::Required, SetTime},
    {"keep-created", ArgKind::None, KeepTime},
    {"keep-accessed", ArgKind::None, KeepTime},
    {"keep-written", ArgKind::None, KeepTime},
    {"step-created", ArgKind::Required, StepTime},
    {"step-accessed", ArgKind::Required, StepTime},
    {"step-written", ArgKind::Required, StepTime},
    {"attr", ArgKind::Required,
     [](CliPlan& p, const std::string& n, const OptionArgument& v) {
         const AttributeChange c = ParseAttributeChange(n, *v);
         Edit(p, [c](OptionsSet& set) {
             set.Options.AttrMask |= c.Mask;
             set.Options.AttrValue = static_cast<std::uint8_t>((set.Options.AttrValue & ~c.Mask) | c.Value);
         });
     }},
    {"keep-attr", ArgKind::Required,
     [](CliPlan& p, const std::string& n, const OptionArgument& v) {
         const std::uint8_t bits = ParseAttributeLetters(n, *v);
         Edit(p, [bits](OptionsSet& set) { set.Options.AttrMask &= static_cast<std::uint8_t>(~bits); });
     }},
    {"reset", ArgKind::Required, Reset},
    // What is done after the parameters.
    {"dry-run", ArgKind::None, [](CliPlan& p, const std::string&, const OptionArgument&) { p.DryRun = true; }},
    {"format", ArgKind::Required,
     [](CliPlan& p, const std::string& n, const OptionArgument& v) {
         p.Format = ParseWord(n, *v, std::array<std::string_view, 2>{"table", "tsv"}) == 1
                        ? OutputFormat::Tsv
                        : OutputFormat::Table;
     }},
    {"yes", ArgKind::None, [](CliPlan& p, const std::string&, const OptionArgument&) { p.AssumeYes = true; }},
    {"edit-names", ArgKind::Optional, EditNamesOption},
    {"names-from", ArgKind::Required,
     [](CliPlan& p, const std::string& n, const OptionArgument& v) {
         if (v->empty()) throw CliError("--" + n + " needs a file (- for standard input)");
         p.NamesFrom = *v;
     }},
    {"replace", ArgKind::Required, [](CliPlan& p, const std::string&, const OptionArgument& v) { p.ReplaceFind = *v; }},
    {"with", ArgKind::Required, [](CliPlan& p, const std::string&, const OptionArgument& v) { p.ReplaceWith = *v; }},
    {"replace-flags", ArgKind::Required, ReplaceFlagsOption},
    {"natural-order", ArgKind::Optional,
     [](CliPlan& p, const std::string& n, const OptionArgument& v) { p.NaturalOrder = ParseYesNo(n, v); }},
}};

// The option named exactly, else the only one the name abbreviates.
const GnuOption& FindOption(const std::string& name) {
    const GnuOption* found = nullptr;
    int matches = 0;
    for (const GnuOption& o : kOptions) {
        if (o.name == name) return o;
        if (o.name.substr(0, name.size()) == name) {
            found = &o;
            ++matches;
        }
    }
    if (matches == 1) return *found;
    throw CliError((matches ? "ambiguous option '--" : "unrecognized option '--") + name +
                   "' (see --help)");
}

}  // namespace

void ParseGnuOption(CliPlan& plan, const std::vector<std::string>& parameters, std::size_t& i) {
    const std::string body = parameters[i].substr(2);
    const std::size_t eq = body.find('=');
    const std::string given = body.substr(0, eq);
    OptionArgument value;
    if (eq != std::string::npos) value = body.substr(eq + 1);

    const GnuOption& option = FindOption(given);
    const std::string name(option.name);
    if (option.arg == ArgKind::None && value)
        throw CliError("option '--" + name + "' doesn't allow an argument");
    if (option.arg == ArgKind::Required && !value) {
        if (i + 1 >= parameters.size()) throw CliError("option '--" + name + "' requires an argument");
        value = parameters[++i];
    }
    option.parse(plan, name, value);
}

}  // namespace brx::cli
