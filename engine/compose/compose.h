#pragma once
// Name composition: the new base name and extension of one file, made from its old name,
// its options set and its enumeration number. Pure text work on bytes; nothing on disk.
//
// The result is not checked as a file name: it may contain '/' or NUL bytes, and so name a
// path such as "x/.." (the base name itself is never empty and never begins with a dot).
// The preview marks such records; composition carries them unchanged.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "filelist/brx_file.h"
#include "metadata/file_tags.h"
#include "options/options_record.h"

namespace brx {

// The longest base name or extension composition makes: past any file name of any file
// system, and small enough that a pattern of many '*' or '|' costs little.
inline constexpr std::size_t kMaxComposedLength = 4096;

// What a composition takes from the file's own tags: the texts of the tag tokens (already
// safe in a file name, see NameSafeTagText) and the moment it was taken. Without them every
// token but <Folder> gives nothing and the date code the file time.
struct ComposeTags {
    std::array<std::string_view, kTagCount> values{};
    const TakenTime* taken = nullptr;
};

// New base name and extension (without its dot) of entry. The date codes '|' are those written
// in the patterns: a '|' of the old name stays a '|'; the date text is made once per call.
// The case mode changes A to Z alone, or with rfUnicodeCase every letter of a name that is
// UTF-8 (engine/unicode_case.h).
// Returns false when the base name or the extension would grow past kMaxComposedLength: its
// composition stops there, and what was made is no name to use. Throws BrxError
// "'<piece>' is not a valid integer value" when a character number code <a:b> holds a piece
// that is not a whole number. A tag token "<Name>" or "<Name:N>" of a known tag is the tag's
// text, in the pattern's place, before anything else of the pattern is worked out (N: numbers
// with zeros in front up to N digits, at most nine); <Folder> is the name of the entry's folder.
bool ComposeNewName(const TBrxFile& entry, const OptionsSet& options, std::int32_t number,
                    std::string& newBaseName, std::string& newExtension, const ComposeTags* tags = nullptr);

// The pattern with its known tag tokens replaced by their texts (see ComposeNewName).
std::string ExpandTagTokens(std::string_view pattern, const TBrxFile& entry, const ComposeTags* tags);

// The number in decimal, with zeros in front (at most nine) up to `digits` characters.
std::string FormatNumberText(std::int32_t number, int digits);

// The standard wildcards: each '*' of the pattern is the whole source, each '?' the source
// character at the position the '?' has once the text before it is expanded (nothing when
// the source is shorter).
std::string ExpandWildcards(std::string_view source, std::string_view pattern);

// The advanced renaming system: "<#>" is numberText, '*' and '?' copy the working source,
// <a:b> picks characters of it, "search:replace" exchanges characters in it.
std::string ExpandAdvanced(std::string_view source, std::string_view pattern,
                           std::string_view numberText);

// The character exchange "search:replace" applied to the working text. A '|' of the search
// part also matches a NUL byte: composition carries a '|' of the old name in that form.
std::string ExchangeCharacters(std::string_view working, std::string_view code);

// The characters of working at the ':'-separated positions of code (counted from 1).
// Throws BrxError for a piece that is not a whole number.
std::string PickCharacters(std::string_view working, std::string_view code);

// Lower case with a capital first letter; with everyWord also after every character below 'A'.
std::string ApplyTitleCase(std::string_view text, bool everyWord);

}  // namespace brx
