/*
 * Turns an options set into the text of --show-options, one line per field in a fixed order.
 * FormatOptionsSet picks a helper by the kind of field: words for enumerated values, names for bit
 * sets, amounts for time steps and escaped text for strings. Values the tables do not cover are
 * still shown, as numbers, so an unusual stored set stays visible.
 */
#include "cli/options_output.h"

#include <cstdio>
#include <utility>

#include "cli/option_words.h"
#include "cli/text_format.h"
#include "options/increment.h"

namespace brx::cli {

namespace {

// The cast makes the argument match %llX on platforms where uint64_t is unsigned long. The longest
// result, 0x and 16 digits, fits the buffer.
std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

// Names of the set bits, space-separated; bits without a name as one hex number.
template <typename Table, typename NameOf, typename BitOf>
std::string BitNames(std::uint32_t value, const Table& table, NameOf nameOf, BitOf bitOf) {
    std::string out;
    for (const auto& entry : table) {
        if (!(value & bitOf(entry))) continue;
        if (!out.empty()) out += ' ';
        out += nameOf(entry);
        // Named bits are cleared as they are printed, so what remains after the loop is exactly
        // the bits without a name. Names come in table order, and a value of 0 gives an empty
        // string.
        value &= ~static_cast<std::uint32_t>(bitOf(entry));
    }
    if (value != 0) out += (out.empty() ? "" : " ") + Hex(value);
    return out;
}

std::string FlagNames(TOptionFlags flags) {
    return BitNames(flags, kFlagNames, [](const FlagName& f) { return f.name; },
                    [](const FlagName& f) { return static_cast<std::uint32_t>(f.flag); });
}

std::string DateBitNames(std::uint8_t bits) {
    return BitNames(bits, kTimeStampWords, [](const TimeStampWord& w) { return w.word; },
                    [](const TimeStampWord& w) { return static_cast<std::uint32_t>(w.bit); });
}

// Bits outside the four letters follow in hex: 0x31 holds R (0x1) and A (0x20), which leaves 0x10
// to be added as " 0x10".
std::string AttributeBits(std::uint8_t bits) {
    std::string out = FormatAttributes(bits);
    std::uint32_t others = bits;
    for (const auto& a : kAttributeLetters) others &= ~static_cast<std::uint32_t>(a.bit);
    if (others != 0) out += " " + Hex(others);
    return out;
}

// The amounts come in the order that --step-STAMP takes: years, months, days, hours, minutes,
// seconds.
std::string Increment(FILETIME encoded) {
    IncrementAmounts inc;
    // Such a value (0, for instance) advances nothing.
    if (!DecodeIncrement(encoded, inc) || inc.Years < 0) return "none (" + Hex(encoded) + ")";
    return std::to_string(inc.Years) + "," + std::to_string(inc.Months) + "," +
           std::to_string(inc.Days) + "," + std::to_string(inc.Hours) + "," +
           std::to_string(inc.Minutes) + "," + std::to_string(inc.Seconds);
}

void Line(std::string& out, const char* name, const std::string& value) {
    out += name;
    out += ": ";
    out += value;
    out += '\n';
}

}  // namespace

std::string FormatOptionsSet(const OptionsSet& set) {
    const TOptionsRecord& o = set.Options;
    std::string out;
    Line(out, "Flags", FlagNames(o.Flags));
    // A stored value past the table prints as its number: CaseMode 7 gives "7", as kCaseWords has
    // five entries.
    Line(out, "CaseMode", WordOf(kCaseWords, o.CaseMode));
    Line(out, "Digits", std::to_string(o.Digits));
    Line(out, "Step", std::to_string(o.Step));
    Line(out, "Start", std::to_string(o.Start));
    Line(out, "Transport", WordOf(kTransportWords, o.Transport));
    Line(out, "DateSet", DateBitNames(o.DateSet));
    Line(out, "DateIncrease", DateBitNames(o.DateIncrease));
    Line(out, "Padding", std::to_string(o.Padding));
    for (const TimeStampWord& w : kTimeStampWords) Line(out, w.timeField, FormatLocalTime(o.*w.time));
    for (const TimeStampWord& w : kTimeStampWords) Line(out, w.stepField, Increment(o.*w.step));
    Line(out, "AttrMask", AttributeBits(o.AttrMask));
    Line(out, "AttrValue", AttributeBits(o.AttrValue));
    Line(out, "EditChoice", std::to_string(o.EditChoice));
    Line(out, "Columns", std::to_string(o.Columns));
    const std::pair<const char*, const std::string*> strings[] = {
        {"Name", &set.Name}, {"Ext", &set.Ext}, {"Path", &set.Path}, {"AddFiles", &set.AddFiles},
        {"DateString", &set.DateString}};
    for (const auto& [name, text] : strings) Line(out, name, EscapeField(*text));
    std::string filters;
    // The tab goes before every filter but the first, so two filters give one tab and an empty
    // list gives an empty value.
    for (std::size_t i = 0; i < set.Filters.size(); ++i)
        filters += (i ? "\t" : "") + EscapeField(set.Filters[i]);
    Line(out, "Filters", filters);
    return out;
}

}  // namespace brx::cli
