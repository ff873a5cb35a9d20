#pragma once
// The words brixtol-cli uses for the enumerated fields of an options set, shared by the
// options that set them and by --show-options that prints them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "options/options_record.h"

namespace brx::cli {

// Index = the stored value.
inline constexpr std::array<std::string_view, 5> kCaseWords = {"unchanged", "upper", "lower",
                                                              "title", "words"};
inline constexpr std::array<std::string_view, 3> kTransportWords = {"move", "leave", "copy"};
// Index 0 = the flag clear, 1 = set.
inline constexpr std::array<std::string_view, 2> kMethodWords = {"standard", "advanced"};
inline constexpr std::array<std::string_view, 2> kConflictWords = {"suffix", "recycle"};
inline constexpr std::array<std::string_view, 2> kDateSourceWords = {"file", "clock"};

// The three time stamps, in the order of their DateSet bits, with their fields in the head.
struct TimeStampWord {
    std::string_view word;  // as in --set-<word>
    std::uint8_t bit;       // DateBit
    FILETIME TOptionsRecord::*time;
    FILETIME TOptionsRecord::*step;
    const char* timeField;  // the fields' names
    const char* stepField;
};
inline constexpr std::array<TimeStampWord, 3> kTimeStampWords = {{
    {"created", dbCreated, &TOptionsRecord::CreationTime, &TOptionsRecord::CreationStep,
     "CreationTime", "CreationStep"},
    {"accessed", dbAccessed, &TOptionsRecord::AccessTime, &TOptionsRecord::AccessStep,
     "AccessTime", "AccessStep"},
    {"written", dbWritten, &TOptionsRecord::WriteTime, &TOptionsRecord::WriteStep, "WriteTime",
     "WriteStep"}}};

// The attribute letters of --attr and their bits.
struct AttributeLetter {
    char letter;
    std::uint8_t bit;
};
inline constexpr std::array<AttributeLetter, 4> kAttributeLetters = {
    {{'R', 0x1}, {'A', 0x20}, {'S', 0x4}, {'H', 0x2}}};

// The flags by their names in the options set.
struct FlagName {
    OptionFlag flag;
    std::string_view name;
};
inline constexpr std::array<FlagName, 19> kFlagNames = {{
    {rfEnumerate, "rfEnumerate"},       {rfRecycleOnConflict, "rfRecycleOnConflict"},
    {rfChangeName, "rfChangeName"},     {rfChangeExt, "rfChangeExt"},
    {rfWildcards, "rfWildcards"},       {rfAdvanced, "rfAdvanced"},
    {rfSubdirs, "rfSubdirs"},           {rfUseReadOnly, "rfUseReadOnly"},
    {rfUseArchive, "rfUseArchive"},     {rfUseSystem, "rfUseSystem"},
    {rfUseHidden, "rfUseHidden"},       {rfReadOnly, "rfReadOnly"},
    {rfArchive, "rfArchive"},           {rfSystem, "rfSystem"},
    {rfHidden, "rfHidden"},             {rfDisregardExt, "rfDisregardExt"},
    {rfClockDate, "rfClockDate"},       {rfNumberPerFolder, "rfNumberPerFolder"},
    {rfUnicodeCase, "rfUnicodeCase"},
}};

// The position of word in words, or nothing.
template <std::size_t N>
std::optional<std::uint8_t> FindWord(const std::array<std::string_view, N>& words,
                                     std::string_view word) {
    for (std::size_t i = 0; i < N; ++i)
        if (words[i] == word) return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

// The word for a stored value, or the number itself when it is outside the table.
template <std::size_t N>
std::string WordOf(const std::array<std::string_view, N>& words, std::uint8_t value) {
    return value < N ? std::string(words[value]) : std::to_string(value);
}

// --edit-names=PARTS, by part code.
inline constexpr std::array<std::string_view, 4> kEditPartWords = {"name", "name+ext", "path+name",
                                                                   "path+name+ext"};

}  // namespace brx::cli
