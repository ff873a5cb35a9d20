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

using TValue = std::optional<std::string>;

enum class TArg { None, Required, Optional };

struct TGnuOption {
    std::string_view name;
    TArg arg;
    void (*parse)(TCliPlan& plan, const std::string& name, const TValue& value);
};

void Edit(TCliPlan& plan, std::function<void(OptionsSet&)> edit) { plan.EditSet(std::move(edit)); }

template <std::size_t N>
std::uint8_t ParseWord(const std::string& name, const std::string& value,
                       const std::array<std::string_view, N>& words) {
    if (auto found = FindWord(words, value)) return *found;
    std::string expected;
    for (std::string_view w : words) expected += (expected.empty() ? "" : "|") + std::string(w);
    throw CliError("invalid value '" + value + "' for --" + name + " (expected " + expected + ")");
}

// --NAME[=yes|no] for one flag of the set.
template <TOptionFlag Flag>
void FlagOption(TCliPlan& plan, const std::string& name, const TValue& value) {
    const bool on = ParseYesNo(name, value);
    Edit(plan, [on](OptionsSet& set) { set.Set(Flag, on); });
}

// --NAME=A|B where A clears and B sets one flag.
template <TOptionFlag Flag, const std::array<std::string_view, 2>& Words>
void ChoiceOption(TCliPlan& plan, const std::string& name, const TValue& value) {
    const bool on = ParseWord(name, *value, Words) == 1;
    Edit(plan, [on](OptionsSet& set) { set.Set(Flag, on); });
}

// --NAME=WORD for an enumerated field of the head; the word's position is the value.
template <auto Field, const auto& Words>
void WordOption(TCliPlan& plan, const std::string& name, const TValue& value) {
    const std::uint8_t word = ParseWord(name, *value, Words);
    Edit(plan, [word](OptionsSet& set) { set.Options.*Field = word; });
}

// --NAME=TEXT for one string of the set; the options dialog's check applies to it.
template <std::string OptionsSet::*Field, GivenField Given>
void TextOption(TCliPlan& plan, const std::string&, const TValue& value) {
    Edit(plan, [text = *value](OptionsSet& set) { set.*Field = text; });
    plan.GivenTexts.push_back({Given, *value});
}

// The time stamp of an option named "<verb>-<stamp>".
const TTimeStampWord& StampOf(const std::string& name) {
    const std::string stamp = name.substr(name.find('-') + 1);
    for (const TTimeStampWord& w : kTimeStampWords)
        if (w.word == stamp) return w;
    throw std::logic_error("no time stamp in option " + name);
}

void SetTime(TCliPlan& plan, const std::string& name, const TValue& value) {
    const TTimeStampWord& stamp = StampOf(name);
    const FILETIME time = ParseLocalTime(name, *value);
    Edit(plan, [stamp, time](OptionsSet& set) {
        set.Options.*stamp.time = time;
        set.Options.DateSet |= stamp.bit;
    });
}

void KeepTime(TCliPlan& plan, const std::string& name, const TValue&) {
    const std::uint8_t bit = StampOf(name).bit;
    Edit(plan, [bit](OptionsSet& set) { set.Options.DateSet &= static_cast<std::uint8_t>(~bit); });
}

void StepTime(TCliPlan& plan, const std::string& name, const TValue& value) {
    const TTimeStampWord& stamp = StampOf(name);
    const TIncrement amounts = ParseIncrement(name, *value);
    FILETIME encoded = 0;
    if (!EncodeIncrement(amounts, encoded))
        throw CliError("invalid value '" + *value + "' for --" + name);
    // A zero step means the time does not advance.
    const bool advancing = !(amounts == TIncrement{});
    Edit(plan, [stamp, encoded, advancing](OptionsSet& set) {
        set.Options.*stamp.step = encoded;
        set.Options.DateIncrease = static_cast<std::uint8_t>(
            advancing ? (set.Options.DateIncrease | stamp.bit) : (set.Options.DateIncrease & ~stamp.bit));
    });
}

// --NAME=N for one numeric field of the head, N within [Min, Max].
template <auto Field, std::int64_t Min, std::int64_t Max>
void NumberOption(TCliPlan& plan, const std::string& name, const TValue& value) {
    const std::int64_t n = ParseInteger(name, *value, Min, Max);
    Edit(plan, [n](OptionsSet& set) {
        set.Options.*Field = static_cast<std::decay_t<decltype(set.Options.*Field)>>(n);
    });
}

void Reset(TCliPlan& plan, const std::string& name, const TValue& value) {
    static constexpr std::array<std::string_view, 4> kParts = {"names", "dates", "attributes",
                                                              "all"};
    static constexpr std::array<void (*)(OptionsSet&), 4> kResets = {ResetNames, ResetDates,
                                                                ResetAttributes, ResetAll};
    const auto reset = kResets[ParseWord(name, *value, kParts)];
    Edit(plan, [reset](OptionsSet& set) { reset(set); });
}

// --show-*: writes what Write makes of the session to the standard output.
template <void (*Write)(std::ostream&, const TCliSession&)>
void PrintOption(TCliPlan& plan, const std::string&, const TValue&) {
    plan.Steps.push_back([](TCliSession& s) { Write(std::cout, s); });
}
void WriteOptions(std::ostream& out, const TCliSession& s) { out << FormatOptionsSet(s.Switches.OptionsSetSoFar()); }
void WriteList(std::ostream& out, const TCliSession& s) { WriteListTsv(out, s.Files); }

// --save-*=FILE: a failure to write stops the program.
template <void (*Save)(TCliSession&, const std::string&)>
void SaveOption(TCliPlan& plan, const std::string& name, const TValue& value) {
    plan.Steps.push_back([name, file = *value](TCliSession& s) {
        try {
            Save(s, file);
        } catch (const BrxError& e) {
            throw CliError("--" + name + ": " + e.what());
        }
    });
}
void SaveOptionsTo(TCliSession& s, const std::string& file) {
    SaveOptionsSet(s.Switches.OptionsSetSoFar(), file);
}
void SaveListTo(TCliSession& s, const std::string& file) { SaveListFile(s.Files, file, &s.Ui); }

// --edit-names[=PARTS]: PARTS is a part code 0..3 or its word.
void EditNamesOption(TCliPlan& plan, const std::string& name, const TValue& value) {
    plan.EditNames = true;
    if (!value) return;
    if (value->size() == 1 && (*value)[0] >= '0' && (*value)[0] <= '3')
        plan.EditParts = static_cast<std::uint8_t>((*value)[0] - '0');
    else
        plan.EditParts = ParseWord(name, *value, kEditPartWords);
}


// --history, --undo[=N], --recover=finish|undo: done instead of any renaming.
void JournalOption(TCliPlan& plan, const std::string& name, const TValue& value) {
    if (name == "history") {
        plan.Journal = TJournalAction::History;
    } else if (name == "undo") {
        plan.Journal = TJournalAction::Undo;
        plan.UndoNth = value ? static_cast<std::size_t>(ParseInteger(name, *value, 1, 1000000)) : 1;
    } else {
        static constexpr std::array<std::string_view, 2> kRecoverWords = {"finish", "undo"};
        plan.Journal = ParseWord(name, *value, kRecoverWords) == 0 ? TJournalAction::RecoverFinish
                                                                    : TJournalAction::RecoverUndo;
    }
}

constexpr std::array<TGnuOption, 43> kOptions = {{
    {"history", TArg::None, JournalOption},
    {"undo", TArg::Optional, JournalOption},
    {"recover", TArg::Required, JournalOption},
    {"help", TArg::None, [](TCliPlan& p, const std::string&, const TValue&) { p.ShowHelp = true; }},
    {"version", TArg::None,
     [](TCliPlan& p, const std::string&, const TValue&) { p.ShowVersion = true; }},
    {"show-options", TArg::None, PrintOption<WriteOptions>},
    {"save-options", TArg::Required, SaveOption<SaveOptionsTo>},
    {"show-list", TArg::None, PrintOption<WriteList>},
    {"save-list", TArg::Required, SaveOption<SaveListTo>},
    {"name", TArg::Required, TextOption<&OptionsSet::Name, GivenField::Name>},
    {"ext", TArg::Required, TextOption<&OptionsSet::Ext, GivenField::Ext>},
    {"method", TArg::Required, ChoiceOption<rfAdvanced, kMethodWords>},
    {"wildcards", TArg::Optional, FlagOption<rfWildcards>},
    {"enumerate", TArg::Optional, FlagOption<rfEnumerate>},
    {"start", TArg::Required, NumberOption<&TOptionsRecord::Start, 0, 9999999>},
    {"step", TArg::Required, NumberOption<&TOptionsRecord::Step, 1, 1000>},
    {"digits", TArg::Required, NumberOption<&TOptionsRecord::Digits, 1, 9>},
    {"case", TArg::Required, WordOption<&TOptionsRecord::CaseMode, kCaseWords>},
    {"transport", TArg::Required, WordOption<&TOptionsRecord::Transport, kTransportWords>},
    {"path", TArg::Required,
     [](TCliPlan& p, const std::string& n, const TValue& v) {
         if (v->empty()) throw CliError("--" + n + " needs a directory");
         // A relative target means the current directory's, as for any command.
         const std::string dir = AbsoluteNormalPath(*v);
         Edit(p, [dir](OptionsSet& set) { set.Path = dir; });
     }},
    {"on-conflict", TArg::Required, ChoiceOption<rfRecycleOnConflict, kConflictWords>},
    {"change-name", TArg::Optional, FlagOption<rfChangeName>},
    {"change-ext", TArg::Optional, FlagOption<rfChangeExt>},
    {"disregard-ext", TArg::Optional, FlagOption<rfDisregardExt>},
    {"date-format", TArg::Required, TextOption<&OptionsSet::DateString, GivenField::DateString>},
    {"date-source", TArg::Required, ChoiceOption<rfClockDate, kDateSourceWords>},
    {"set-created", TArg::Required, SetTime},
    {"set-accessed", TArg::Required, SetTime},
    {"set-written", TArg::Required, SetTime},
    {"keep-created", TArg::None, KeepTime},
    {"keep-accessed", TArg::None, KeepTime},
    {"keep-written", TArg::None, KeepTime},
    {"step-created", TArg::Required, StepTime},
    {"step-accessed", TArg::Required, StepTime},
    {"step-written", TArg::Required, StepTime},
    {"attr", TArg::Required,
     [](TCliPlan& p, const std::string& n, const TValue& v) {
         const TAttributeChange c = ParseAttributeChange(n, *v);
         Edit(p, [c](OptionsSet& set) {
             set.Options.AttrMask |= c.Mask;
             set.Options.AttrValue = static_cast<std::uint8_t>((set.Options.AttrValue & ~c.Mask) | c.Value);
         });
     }},
    {"keep-attr", TArg::Required,
     [](TCliPlan& p, const std::string& n, const TValue& v) {
         const std::uint8_t bits = ParseAttributeLetters(n, *v);
         Edit(p, [bits](OptionsSet& set) { set.Options.AttrMask &= static_cast<std::uint8_t>(~bits); });
     }},
    {"reset", TArg::Required, Reset},
    // What is done after the parameters.
    {"dry-run", TArg::None, [](TCliPlan& p, const std::string&, const TValue&) { p.DryRun = true; }},
    {"format", TArg::Required,
     [](TCliPlan& p, const std::string& n, const TValue& v) {
         p.Format = ParseWord(n, *v, std::array<std::string_view, 2>{"table", "tsv"}) == 1
                        ? TOutputFormat::Tsv
                        : TOutputFormat::Table;
     }},
    {"yes", TArg::None, [](TCliPlan& p, const std::string&, const TValue&) { p.AssumeYes = true; }},
    {"edit-names", TArg::Optional, EditNamesOption},
    {"names-from", TArg::Required,
     [](TCliPlan& p, const std::string& n, const TValue& v) {
         if (v->empty()) throw CliError("--" + n + " needs a file (- for standard input)");
         p.NamesFrom = *v;
     }},
}};

// The option named exactly, else the only one the name abbreviates.
const TGnuOption& FindOption(const std::string& name) {
    const TGnuOption* found = nullptr;
    int matches = 0;
    for (const TGnuOption& o : kOptions) {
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

void ParseGnuOption(TCliPlan& plan, const std::vector<std::string>& parameters, std::size_t& i) {
    const std::string body = parameters[i].substr(2);
    const std::size_t eq = body.find('=');
    const std::string given = body.substr(0, eq);
    TValue value;
    if (eq != std::string::npos) value = body.substr(eq + 1);

    const TGnuOption& option = FindOption(given);
    const std::string name(option.name);
    if (option.arg == TArg::None && value)
        throw CliError("option '--" + name + "' doesn't allow an argument");
    if (option.arg == TArg::Required && !value) {
        if (i + 1 >= parameters.size()) throw CliError("option '--" + name + "' requires an argument");
        value = parameters[++i];
    }
    option.parse(plan, name, value);
}

}  // namespace brx::cli
