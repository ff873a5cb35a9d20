/*
 * Turns GNU-style options into entries of a CliPlan. ParseGnuOption splits a parameter into name
 * and value, looks the name up in a constant table, settles whether a value is allowed or needed,
 * and calls that row's parse function; ParseShortOptions reaches the same functions by letter.
 * Parse functions check their values at once and throw CliError, but most only queue work: edits
 * of the options set, or steps that later run on the session. The others fill plain fields of the
 * plan. The tables are also lent out, and the help text is built from them.
 */
#include "cli/gnu_options.h"

#include <array>
#include <iostream>
#include <optional>
#include <string_view>
#include <type_traits>

#include "base/ascii_case.h"
#include "cli/cli_error.h"
#include "cli/list_output.h"
#include "cli/option_table.h"
#include "cli/option_words.h"
#include "cli/presets_output.h"
#include "cli/options_output.h"
#include "cli/session.h"
#include "cli/value_parsers.h"
#include "filelist/list_file.h"
#include "options/options_file.h"
#include "options/options_reset.h"
#include "options/presets.h"
#include "platform/error.h"
#include "platform/file_probe.h"
#include "platform/folder_operations.h"

namespace brx::cli {

namespace {

// The edit runs later, on a set handed to it then. Callers must therefore capture parsed values by
// copy: the option's name and value are locals of the parsing function and are gone by that time.
void Edit(CliPlan& plan, std::function<void(OptionsSet&)> edit) { plan.EditSet(std::move(edit)); }

template <std::size_t N>
std::uint8_t ParseWord(const std::string& name, const std::string& value,
                       const std::array<std::string_view, N>& words) {
    // Callers take the result as the word's position in words, to index another table or to store
    // it, so the order of a word table is part of its meaning.
    if (auto found = FindWord(words, value)) return *found;
    std::string expected;
    // Joins the words for the message: --reset=x ends in "(expected names|dates|attributes|all)".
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
    // The dereference needs a value, so rows that use this function must be ArgKind::Required;
    // ParseGnuOption then fills value before the call. The word is parsed here and not inside the
    // edit, so a wrong one stops the program while the command line is still being read.
    const bool on = ParseWord(name, *value, Words) == 1;
    Edit(plan, [on](OptionsSet& set) { set.Set(Flag, on); });
}

// --NAME=WORD for an enumerated field of the head; the word's position is the value.
template <auto Field, const auto& Words>
void WordOption(CliPlan& plan, const std::string& name, const OptionArgument& value) {
    const std::uint8_t word = ParseWord(name, *value, Words);
    // The stored number is the word's place in Words. Reordering or inserting words would change
    // what the same word writes into the options record.
    Edit(plan, [word](OptionsSet& set) { set.Options.*Field = word; });
}

// --NAME=TEXT for one string of the set; the options dialog's check applies to it.
template <std::string OptionsSet::*Field, GivenField Given>
void TextOption(CliPlan& plan, const std::string&, const OptionArgument& value) {
    Edit(plan, [text = *value](OptionsSet& set) { set.*Field = text; });
    // The text is only noted for checking here. Whether a pattern is acceptable depends on the
    // method and wildcard setting, which options further along the command line may still change.
    plan.GivenTexts.push_back({Given, *value});
}

// PatternOption takes these by reference as template arguments, which needs named objects and not
// literals. They must be spelled as the rows of kOptions are, because the names recorded in
// GivenOptions come from there.
constexpr std::string_view kChangeName = "change-name";
constexpr std::string_view kChangeExt = "change-ext";

// --name and --ext: a pattern given is meant to be applied, so its change is switched on
// too, unless the command line said before whether to apply it.
template <std::string OptionsSet::*Field, GivenField Given, OptionFlag Change, const std::string_view& ChangeOption>
void PatternOption(CliPlan& plan, const std::string& name, const OptionArgument& value) {
    TextOption<Field, Given>(plan, name, value);
    // Only options parsed before this one count. "--change-name=no --name=X" queues no switching
    // on, so the no stands. "--name=X --change-name=no" queues on and then off, which also ends in
    // no. With --name=X alone the change is on.
    if (!plan.WasGiven(ChangeOption)) Edit(plan, [](OptionsSet& set) { set.Set(Change, true); });
}

// The time stamp of an option named "<verb>-<stamp>".
const TimeStampWord& StampOf(const std::string& name) {
    // Takes what follows the first hyphen: "keep-created" gives "created". It relies on the full
    // table name; FindOption has already expanded an abbreviation such as --keep-c.
    const std::string stamp = name.substr(name.find('-') + 1);
    for (const TimeStampWord& w : kTimeStampWords)
        if (w.word == stamp) return w;
    // Reaching this means that a row of kOptions and kTimeStampWords disagree, not that the user
    // typed something wrong, hence a logic_error and not a CliError.
    throw std::logic_error("no time stamp in option " + name);
}

void SetTime(CliPlan& plan, const std::string& name, const OptionArgument& value) {
    const TimeStampWord& stamp = StampOf(name);
    const FILETIME time = ParseLocalTime(name, *value);
    // The lambda copies the stamp, whose members say which field of the record to write and which
    // bit marks it. Both are changed together: the time alone would leave the stamp unmarked in
    // DateSet. The |= leaves the marks of the other stamps as they were.
    Edit(plan, [stamp, time](OptionsSet& set) {
        set.Options.*stamp.time = time;
        set.Options.DateSet |= stamp.bit;
    });
}

void KeepTime(CliPlan& plan, const std::string& name, const OptionArgument&) {
    const std::uint8_t bit = StampOf(name).bit;
    // Only the mark is cleared; the stored time, the step and its DateIncrease bit remain. With a
    // bit of 2, a DateSet of 7 becomes 5. A later --set option for the same stamp writes a new
    // time and sets the mark again.
    Edit(plan, [bit](OptionsSet& set) { set.Options.DateSet &= static_cast<std::uint8_t>(~bit); });
}

void StepTime(CliPlan& plan, const std::string& name, const OptionArgument& value) {
    const TimeStampWord& stamp = StampOf(name);
    const IncrementAmounts amounts = ParseIncrement(name, *value);
    // Amounts can parse well and still not fit the encoded form, so this second refusal is needed.
    // It happens before anything is queued, and the set is not touched by a step that failed.
    FILETIME encoded = 0;
    if (!EncodeIncrement(amounts, encoded))
        throw CliError("invalid value '" + *value + "' for --" + name);
    // A zero step means the time does not advance.
    const bool advancing = !(amounts == IncrementAmounts{});
    // The bit is written both ways so that a later option can cancel an earlier one:
    // --step-written=0,0,1,0,0,0 sets it, and a following --step-written=0,0,0,0,0,0 clears it
    // again. DateSet is left alone, so a step by itself does not mark a time as set.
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
    // The field's type is taken from the member itself; decay_t strips the reference that decltype
    // yields for such an expression. Min and Max must lie within that type, since the cast would
    // cut off a larger number without a word.
    Edit(plan, [n](OptionsSet& set) {
        set.Options.*Field = static_cast<std::decay_t<decltype(set.Options.*Field)>>(n);
    });
}

constexpr std::array<std::string_view, 4> kResetWords = {"names", "dates", "attributes", "all"};

void Reset(CliPlan& plan, const std::string& name, const OptionArgument& value) {
    // Runs parallel to kResetWords: "dates" is at position 1 and selects ResetDates. A word added
    // to one array needs its function at the same position in the other.
    static constexpr std::array<void (*)(OptionsSet&), 4> kResets = {ResetNames, ResetDates,
                                                                ResetAttributes, ResetAll};
    const auto reset = kResets[ParseWord(name, *value, kResetWords)];
    Edit(plan, [reset](OptionsSet& set) { reset(set); });
}

void PathOption(CliPlan& p, const std::string& n, const OptionArgument& v) {
    // "--path=" arrives as an empty string, which counts as a value and so passes the test for a
    // required argument. It has to be refused here.
    if (v->empty()) throw CliError("--" + n + " needs a directory");
    // A relative target means the current directory's, as for any command.
    const std::string dir = AbsoluteNormalPath(*v);
    // The edit carries the path already made absolute, so the target is fixed while parsing and
    // does not depend on the current directory at the time the edit runs.
    Edit(p, [dir](OptionsSet& set) { set.Path = dir; });
}

void AttrOption(CliPlan& p, const std::string& n, const OptionArgument& v) {
    const AttributeChange c = ParseAttributeChange(n, *v);
    // The bits named in this option are replaced and the others kept, so several --attr options
    // add up. With AttrValue 6, Mask 3 and Value 1, the named bits are cleared first (6 becomes 4)
    // and then filled in (5). Without the clearing, an attribute turned on earlier could not be
    // turned off.
    Edit(p, [c](OptionsSet& set) {
        set.Options.AttrMask |= c.Mask;
        set.Options.AttrValue = static_cast<std::uint8_t>((set.Options.AttrValue & ~c.Mask) | c.Value);
    });
}

void KeepAttrOption(CliPlan& p, const std::string& n, const OptionArgument& v) {
    const std::uint8_t bits = ParseAttributeLetters(n, *v);
    // Removes the letters from the mask alone; their bits in AttrValue stay behind. That does no
    // harm to a later --attr, which overwrites the value bits of every attribute it names.
    Edit(p, [bits](OptionsSet& set) { set.Options.AttrMask &= static_cast<std::uint8_t>(~bits); });
}

constexpr std::array<std::string_view, 4> kFormatWords = {"table", "tsv", "csv", "json"};

void FormatOption(CliPlan& p, const std::string& n, const OptionArgument& v) {
    // The cast requires the enumerators of OutputFormat to stand in the order of kFormatWords. The
    // format is a field of the plan and not a queued edit, so the last --format given holds for
    // the whole plan, wherever it stands.
    p.Format = static_cast<OutputFormat>(ParseWord(n, *v, kFormatWords));
}

// This and the next three only raise a mark: giving one twice changes nothing, and no option
// lowers it again. They ignore the value, which lets ParseShortOptions call them with none.
void DryRunOption(CliPlan& p, const std::string&, const OptionArgument&) { p.DryRun = true; }
void YesOption(CliPlan& p, const std::string&, const OptionArgument&) { p.AssumeYes = true; }
void HelpOption(CliPlan& p, const std::string&, const OptionArgument&) { p.ShowHelp = true; }
void VersionOption(CliPlan& p, const std::string&, const OptionArgument&) { p.ShowVersion = true; }

void MappingOption(CliPlan& p, const std::string& n, const OptionArgument& v) {
    if (v->empty()) throw CliError("--" + n + " needs a file (- for standard input)");
    p.Mapping = *v;
}

// A file named *.csv is a mapping of old to new paths; any other holds one name a line.
void NamesFromOption(CliPlan& p, const std::string& n, const OptionArgument& v) {
    if (v->empty()) throw CliError("--" + n + " needs a file (- for standard input)");
    // Letter case does not count, so LIST.CSV is a mapping too. The size must exceed 4, so a file
    // named just ".csv" is read as names, and so is "-" for standard input.
    if (v->size() > 4 && EqualIgnoringAsciiCase(v->substr(v->size() - 4), ".csv"))
        p.Mapping = *v;
    else
        p.NamesFrom = *v;
}

// --preset=NAME: loads the preset at its place, as /O: loads a file; a preset that does not
// exist stops the program before anything is done.
void PresetOption(CliPlan& p, const std::string& n, const OptionArgument& v) {
    const std::string file = PresetFileOrThrow(n, *v);
    // The check is made here because /O: skips a missing file silently; without it a mistyped
    // preset name would go unnoticed and the run would use other settings.
    if (!IsRegularFile(file)) throw CliError("--" + n + ": there is no preset '" + *v + "' (see --list-presets)");
    const std::string parameter = "/O:" + file;
    // The same parameter is recorded twice. The step loads the preset into the session during the
    // run; the entry in SetEdits has an empty Edit, which makes SetInForce apply the switch to its
    // own copy. With only one of the two, the texts would be checked against a different set from
    // the one the run uses.
    p.Steps.push_back([parameter](CliSession& s) { s.Switches.Apply(parameter); });
    p.SetEdits.push_back({{}, parameter});
}

void ListPresetsOption(CliPlan& p, const std::string&, const OptionArgument&) {
    // Queued as a step and not printed at once, so a bad option later on the command line still
    // stops the program before any output.
    p.Steps.push_back([](CliSession&) { WritePresetNames(std::cout); });
}

// --show-*: writes what Write makes of the session to the standard output.
template <void (*Write)(std::ostream&, const CliSession&)>
void PrintOption(CliPlan& plan, const std::string&, const OptionArgument&) {
    // Write is a template argument, so the lambda captures nothing, and one function serves each
    // --show option that has a writer with this signature.
    plan.Steps.push_back([](CliSession& s) { Write(std::cout, s); });
}
void WriteOptions(std::ostream& out, const CliSession& s) { out << FormatOptionsSet(s.Switches.OptionsSetSoFar()); }
// Adapts the session to the three-argument WriteList, which does the writing; PrintOption can only
// take a function of a stream and a session.
void WriteList(std::ostream& out, const CliSession& s) { WriteList(out, s.Files, s.Format); }

// --save-*=FILE: a failure to write stops the program.
template <void (*Save)(CliSession&, const std::string&)>
void SaveOption(CliPlan& plan, const std::string& name, const OptionArgument& value) {
    // Name and file are copied into the step because it runs after parsing has ended. The name is
    // kept for the message alone: a BrxError from Save says what failed, and the prefix tells the
    // user which option asked for it.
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
void SavePresetTo(CliSession& s, const std::string& file) {
    // The folder must exist before a file can be saved in it, and the first preset may be the one
    // that creates it. A failure is thrown as BrxError so that SaveOption's handler turns it into
    // a CliError with the option's name in front.
    if (const OpResult made = CreateFolders(PresetsFolder()); !made) throw BrxError(made.error);
    SaveOptionsSet(s.Switches.OptionsSetSoFar(), file);
}

// --save-preset=NAME: a name no preset can have stops the program before anything is done.
void SavePresetOption(CliPlan& p, const std::string& n, const OptionArgument& v) {
    // The name is resolved to a path while parsing, and SaveOption receives that path as if it had
    // been typed as the value.
    SaveOption<SavePresetTo>(p, n, PresetFileOrThrow(n, *v));
}


// --edit-names[=PARTS]: PARTS is a part code 0..3 or its word.
void EditNamesOption(CliPlan& plan, const std::string& name, const OptionArgument& value) {
    plan.EditNames = true;
    // Without a value EditParts keeps what it had, so a bare --edit-names after --edit-names=2
    // still means part code 2.
    if (!value) return;
    // A single digit is turned into its number: '2' - '0' is 2. Anything else, such as "7" or
    // "12", goes to ParseWord, whose message lists the accepted words.
    if (value->size() == 1 && (*value)[0] >= '0' && (*value)[0] <= '3')
        plan.EditParts = static_cast<std::uint8_t>((*value)[0] - '0');
    else
        plan.EditParts = ParseWord(name, *value, kEditPartWords);
}


constexpr std::array<std::string_view, 2> kRecoverWords = {"finish", "undo"};

// --history, --undo[=N], --recover=finish|undo: done instead of any renaming.
void JournalOption(CliPlan& plan, const std::string& name, const OptionArgument& value) {
    // Three rows share this function and are told apart by the full table name; an abbreviation
    // such as --hist arrives here as "history". There is one Journal field, so the last of these
    // options decides.
    if (name == "history") {
        plan.Journal = JournalAction::History;
    } else if (name == "undo") {
        plan.Journal = JournalAction::Undo;
        plan.UndoNth = value ? static_cast<std::size_t>(ParseInteger(name, *value, 1, 1000000)) : 1;
    } else {
        plan.Journal = ParseWord(name, *value, kRecoverWords) == 0 ? JournalAction::RecoverFinish
                                                                    : JournalAction::RecoverUndo;
    }
}

// --replace-flags=FLAGS: letters of i (any letter case), g (every match), l (a plain text).
void ReplaceFlagsOption(CliPlan& plan, const std::string& name, const OptionArgument& value) {
    // Letters may come in any order and be repeated. An empty value passes too and stores no
    // flags, while a capital "I" is refused.
    if (value->find_first_not_of("igl") != std::string::npos)
        throw CliError("invalid value '" + *value + "' for --" + name + " (expected letters of i, g, l)");
    plan.ReplaceFlags = *value;
}

// The pattern and its replacement are stored apart. Either may come first on the command line, so
// neither function can tell whether the pair is complete.
void ReplaceOption(CliPlan& p, const std::string&, const OptionArgument& v) { p.ReplaceFind = *v; }
void WithOption(CliPlan& p, const std::string&, const OptionArgument& v) { p.ReplaceWith = *v; }
void NaturalOrderOption(CliPlan& p, const std::string& n, const OptionArgument& v) { p.NaturalOrder = ParseYesNo(n, v); }

// These words are what the table shows as the argument. Parsing goes through ParseYesNo, so a
// change here alters the help but not what is accepted.
constexpr std::array<std::string_view, 2> kYesNo = {"yes", "no"};

// One line an option; the groups are printed in the order of OptionGroup, the options of a
// group in table order.
using G = OptionGroup;
using A = ArgKind;
// The parse function has to suit the ArgKind: those that dereference the value need Required,
// while Optional rows must cope with none. Only options without an argument may have a short
// letter, since short options pass no value. A new name can make an abbreviation ambiguous that
// was unique before.
constexpr CliOption kOptions[] = {
    {"show-options", A::None, "", {}, G::Output, "print every field of the options set, one \"name: value\" line", PrintOption<WriteOptions>},
    {"save-options", A::Required, "FILE", {}, G::Output, "save the options set to FILE (.bxs)", SaveOption<SaveOptionsTo>},
    {"show-list", A::None, "", {}, G::Output, "print the file list (--format: tsv, csv or json)", PrintOption<WriteList>},
    {"save-list", A::Required, "FILE", {}, G::Output, "save the file list to FILE (.bxl)", SaveOption<SaveListTo>},
    {"format", A::Required, "", kFormatWords, G::Output, "the form of the preview, --show-list and --history\n(default: table; tab-separated for the lists)", FormatOption},

    {"change-name", A::Optional, "", kYesNo, G::Names, "apply the new file name pattern", FlagOption<rfChangeName>},
    {"name", A::Required, "PATTERN", {}, G::Names, "the new file name pattern", PatternOption<&OptionsSet::Name, GivenField::Name, rfChangeName, kChangeName>},
    {"change-ext", A::Optional, "", kYesNo, G::Names, "apply the new extension pattern", FlagOption<rfChangeExt>},
    {"ext", A::Required, "PATTERN", {}, G::Names, "the new extension pattern", PatternOption<&OptionsSet::Ext, GivenField::Ext, rfChangeExt, kChangeExt>},
    {"method", A::Required, "", kMethodWords, G::Names, "the renaming method", ChoiceOption<rfAdvanced, kMethodWords>},
    {"wildcards", A::Optional, "", kYesNo, G::Names, "use wildcards in the standard method", FlagOption<rfWildcards>},
    {"disregard-ext", A::Optional, "", kYesNo, G::Names, "treat the old name and extension as one string", FlagOption<rfDisregardExt>},
    {"enumerate", A::Optional, "", kYesNo, G::Names, "compose an enumeration number into the names", FlagOption<rfEnumerate>},
    {"number-per-folder", A::Optional, "", kYesNo, G::Names, "start the numbers at --start again with the\nfirst file of each folder, in list order", FlagOption<rfNumberPerFolder>},
    {"start", A::Required, "N", {}, G::Names, "number of the first file (0 to 9999999)", NumberOption<&TOptionsRecord::Start, 0, 9999999>},
    {"step", A::Required, "N", {}, G::Names, "added from one file to the next (1 to 1000)", NumberOption<&TOptionsRecord::Step, 1, 1000>},
    {"digits", A::Required, "N", {}, G::Names, "minimum number of digits (1 to 9)", NumberOption<&TOptionsRecord::Digits, 1, 9>},
    {"case", A::Required, "", kCaseWords, G::Names, "character case of the new names", WordOption<&TOptionsRecord::CaseMode, kCaseWords>},
    {"unicode-case", A::Optional, "", kYesNo, G::Names, "change the case of every letter (ß, é, Greek,\nCyrillic) by the locale's rules, not of A-Z alone;\nnames that are not UTF-8 change A-Z alone", FlagOption<rfUnicodeCase>},
    {"date-format", A::Required, "FORMAT", {}, G::Names, "the date format of the date code", TextOption<&OptionsSet::DateString, GivenField::DateString>},
    {"date-source", A::Required, "", kDateSourceWords, G::Names, "the file's last-write time or the clock's time", ChoiceOption<rfClockDate, kDateSourceWords>},
    {"transport", A::Required, "", kTransportWords, G::Names, "move or copy the files to --path, or rename in place", WordOption<&TOptionsRecord::Transport, kTransportWords>},
    {"path", A::Required, "DIR", {}, G::Names, "the target directory of moving and copying", PathOption},
    {"on-conflict", A::Required, "", kConflictWords, G::Names, "add a suffix (#1) to a new name that is taken, or\nsend the file in the way to the trash", ChoiceOption<rfRecycleOnConflict, kConflictWords>},

    {"set-created", A::Required, "YYYY-MM-DDTHH:MM:SS", {}, G::Times, "give the files this local creation time", SetTime},
    {"set-accessed", A::Required, "YYYY-MM-DDTHH:MM:SS", {}, G::Times, "give the files this local access time", SetTime},
    {"set-written", A::Required, "YYYY-MM-DDTHH:MM:SS", {}, G::Times, "give the files this local write time", SetTime},
    {"step-created", A::Required, "Y,M,D,h,m,s", {}, G::Times, "advance the set creation time from file to file\n(0,0,0,0,0,0 keeps it the same for every file)", StepTime},
    {"step-accessed", A::Required, "Y,M,D,h,m,s", {}, G::Times, "advance the set access time from file to file", StepTime},
    {"step-written", A::Required, "Y,M,D,h,m,s", {}, G::Times, "advance the set write time from file to file", StepTime},
    {"keep-created", A::None, "", {}, G::Times, "leave the creation time as it is", KeepTime},
    {"keep-accessed", A::None, "", {}, G::Times, "leave the access time as it is", KeepTime},
    {"keep-written", A::None, "", {}, G::Times, "leave the write time as it is", KeepTime},

    {"attr", A::Required, "CHANGES", {}, G::Attributes, "e.g. +R-H or +RA: turn attributes on (+) or off (-)", AttrOption},
    {"keep-attr", A::Required, "LETTERS", {}, G::Attributes, "leave these attributes as they are", KeepAttrOption},
    {"reset", A::Required, "", kResetWords, G::Attributes, "reset that part of the options set", Reset},

    {"dry-run", A::None, "", {}, G::Actions, "print the preview of the renaming and change nothing\n(/R is then not carried out)", DryRunOption, 'n'},
    {"edit-names", A::Optional, "", kEditPartWords, G::Actions, "rename from names edited as text: one line per file, in\nlist order, in $VISUAL, else $EDITOR, else vi; PARTS\n(0 to 3) is name, name+ext, path+name or path+name+ext\n(default: the options set's choice)", EditNamesOption},
    {"names-from", A::Required, "FILE", {}, G::Actions, "the same with the lines of FILE (- for standard input),\nwithout an editor; with --edit-names=PARTS for the parts;\na FILE ending in .csv is read as with --mapping", NamesFromOption},
    {"mapping", A::Required, "FILE", {}, G::Actions, "rename from a CSV file of old path,new path records\n(RFC 4180; a relative old path is taken in the list's\nfolder, a relative new one in its old file's folder);\nwithout files given, its old paths are the files", MappingOption},
    {"replace", A::Required, "PATTERN", {}, G::Actions, "with --with=TEXT: the same with names made from the\nlist's lines (the parts of --edit-names=PARTS, without an\neditor): the first match of the regular expression\nPATTERN (PCRE2) in each line is replaced by TEXT, in\nwhich $1, ${1} and \\1 stand for a group, ${name} for\na named group, $0 for the match, $$ and \\\\ for $ and \\", ReplaceOption},
    {"with", A::Required, "TEXT", {}, G::Actions, "what --replace puts in the place of each match", WithOption},
    {"replace-flags", A::Required, "FLAGS", {}, G::Actions, "i: letter case does not count; g: every match, not\nthe first alone; l: PATTERN and TEXT are plain text.\nA pattern that does not compile stops the program\nwith the library's message and its offset (exit 2);\na pattern that runs too long on a name leaves it", ReplaceFlagsOption},
    {"yes", A::None, "", {}, G::Actions, "answer Yes and OK to every question of /R and of the\nrenaming from edited names", YesOption},

    {"natural-order", A::Optional, "", kYesNo, G::Searches, "list the folders of /S: and /SR: with the numbers in\nnames by their value (IMG_2 before IMG_10) instead of by\ntheir bytes (default: Brixtol's preference)", NaturalOrderOption},

    {"preset", A::Required, "NAME", {}, G::Presets, "load the preset NAME here, as /O: loads a file", PresetOption},
    {"save-preset", A::Required, "NAME", {}, G::Presets, "save the options set so far as the preset NAME", SavePresetOption},
    {"list-presets", A::None, "", {}, G::Presets, "print the names of the presets, one a line", ListPresetsOption},

    {"history", A::None, "", {}, G::Journal, "list the runs, newest first: number, time, kind,\nfiles, folder, and \"undone\" for a run undone", JournalOption},
    {"undo", A::Optional, "N", {}, G::Journal, "undo the N-th last run (default 1, the last one); an\nundo is a run of its own, so undoing it again redoes", JournalOption},
    {"recover", A::Required, "", kRecoverWords, G::Journal, "complete a run that was cut short, or put back\neverything it did", JournalOption},

    {"help", A::None, "", {}, G::Info, "show this help and exit", HelpOption, 'h'},
    {"version", A::None, "", {}, G::Info, "show the version and exit", VersionOption, 'V'},
};

// The order here is the order of the help. A group used in kOptions but absent here would drop its
// options from the help, although they would still be parsed.
constexpr OptionGroupText kGroups[] = {
    {G::Output, "Output:", ""},
    {G::Names, "Names:",
     "--name and --ext turn on --change-name and --change-ext unless those are given\n"
     "as no. --name, --ext and --date-format are checked as the options dialog checks\n"
     "them, against the method and wildcard setting in force after all parameters; a\n"
     "text the dialog refuses stops the program before anything is read (exit status 2)."},
    {G::Times, "Time stamps:",
     "Linux cannot set a creation time: files that should get one are reported as\nnot done."},
    {G::Attributes, "Attributes (R read-only, A archive, S system, H hidden):", ""},
    {G::Actions, "Actions, after all parameters wherever they stand:",
     "A changed line renames (or moves) its file; with --dry-run the changes are\n"
     "printed, not made. Without a terminal and without --yes every question is\n"
     "answered No or Cancel."},
    {G::Searches, "Searches:", ""},
    {G::Presets, "Presets (options sets kept by name in $XDG_CONFIG_HOME/brixtol/presets):", ""},
    {G::Journal,
     "Journal (every renaming run is journaled in $XDG_STATE_HOME/brixtol/journal,\n"
     "~/.local/state/brixtol/journal; the last 50 runs are kept), instead of renaming:",
     ""},
    {G::Info, "Information:", ""},
};

// Prefix and value are printed without a gap, as "/O:FILE" or plain "/R".
constexpr SwitchText kSwitches[] = {
    {"/O:", "FILE", "load the options set FILE (.bxs); a missing file is skipped"},
    {"/L:", "FILE", "add every file named in the list file FILE (.bxl)"},
    {"/S:", "/DIR/MASK", "add the files of DIR that match MASK"},
    {"/SR:", "/DIR/MASK", "the same, including all subdirectories"},
    {"/R", "", "rename automatically after one confirmation; needs /O: and\n/L:, /S:, /SR: or files"},
};

// The option named exactly, else the only one the name abbreviates.
const CliOption& FindOption(const std::string& name) {
    const CliOption* found = nullptr;
    int matches = 0;
    for (const CliOption& o : kOptions) {
        // An exact name wins at once, even when longer names begin with it; otherwise --name would
        // clash with --names-from and --step with --step-created. The return must therefore come
        // before any counting of abbreviations.
        if (o.name == name) return o;
        if (o.name.substr(0, name.size()) == name) {
            found = &o;
            ++matches;
        }
    }
    // "--ver" fits only version and is accepted. "--step-" fits three names and is ambiguous, and
    // so is the empty name of "--=x", which every row begins with.
    if (matches == 1) return *found;
    throw CliError((matches ? "ambiguous option '--" : "unrecognized option '--") + name +
                   "' (see --help)");
}

}  // namespace

void ParseGnuOption(CliPlan& plan, const std::vector<std::string>& parameters, std::size_t& i) {
    const std::string body = parameters[i].substr(2);
    // Only the first = separates, so "--name=a=b" has the value "a=b". Without any =, find gives
    // npos and the whole body is the name. "--name=" has an empty value, which is not the same as
    // none.
    const std::size_t eq = body.find('=');
    const std::string given = body.substr(0, eq);
    OptionArgument value;
    if (eq != std::string::npos) value = body.substr(eq + 1);

    const CliOption& option = FindOption(given);
    const std::string name(option.name);
    if (option.arg == ArgKind::None && value)
        throw CliError("option '--" + name + "' doesn't allow an argument");
    if (option.arg == ArgKind::Required && !value) {
        if (i + 1 >= parameters.size()) throw CliError("option '--" + name + "' requires an argument");
        // The next parameter is taken whatever it looks like, even if it begins with a hyphen.
        // Moving i onto it keeps the caller from reading it again as a parameter of its own. An
        // optional argument is not looked for there: in "--undo 2" the 2 stays a separate
        // parameter.
        value = parameters[++i];
    }
    option.parse(plan, name, value);
    // Recorded after parsing, so WasGiven tells a parse function about earlier options only.
    plan.GivenOptions.push_back(option.name);
}

void ParseShortOptions(CliPlan& plan, const std::string& parameter) {
    // Starts behind the hyphen: "-nV" sets DryRun and then ShowVersion. A lone "-" has no letters
    // and leaves the plan as it is. If a letter is unknown, those before it have already changed
    // the plan.
    for (std::size_t k = 1; k < parameter.size(); ++k) {
        const CliOption* option = FindShortOption(parameter[k]);
        if (!option) throw CliError("invalid option -- '" + std::string(1, parameter[k]) + "' (see --help)");
        option->parse(plan, std::string(option->name), std::nullopt);
        plan.GivenOptions.push_back(option->name);
    }
}

// The spans refer to constant arrays that live as long as the program, so callers may keep them.
std::span<const CliOption> CliOptions() { return kOptions; }
std::span<const OptionGroupText> CliOptionGroups() { return kGroups; }
std::span<const SwitchText> CliSwitches() { return kSwitches; }

std::string ArgumentText(const CliOption& option) {
    if (option.arg == ArgKind::None) return {};
    // A word list takes precedence over the placeholder: --reset gives
    // "names|dates|attributes|all", --start gives "N".
    if (option.words.empty()) return std::string(option.value);
    std::string text;
    for (std::string_view w : option.words) text += (text.empty() ? "" : "|") + std::string(w);
    return text;
}

// Decided by the placeholder text of the row, so "FILE" and "DIR" in kOptions are more than
// wording for the help: changing one there changes the answer here.
bool ArgumentIsFile(const CliOption& option) { return option.value == "FILE"; }
bool ArgumentIsFolder(const CliOption& option) { return option.value == "DIR"; }

// The case of the letter counts: 'V' finds version, 'v' finds nothing. The caller has to handle
// the null returned for an unknown letter.
const CliOption* FindShortOption(char letter) {
    for (const CliOption& o : kOptions)
        if (o.shortName == letter) return &o;
    return nullptr;
}

}  // namespace brx::cli
