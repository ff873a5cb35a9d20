#pragma once
// The .bxs file: the 68-byte head, five length-prefixed strings (Name, Ext, Path, AddFiles,
// DateString), then length-prefixed filters up to the end of the file.
#include <cstddef>
#include <string>

#include "options/options_record.h"

namespace brx {

std::string EncodeOptionsSet(const OptionsSet& set);
// Decodes a whole file's bytes into a new set. Throws BrxError when the bytes end before a
// part that must be there; nothing is returned then.
OptionsSet DecodeOptionsSet(const std::string& bytes);

// The largest options-set file read: its patterns, folders and filters are short texts, and
// a name pattern longer than any file name composes no name anyway.
inline constexpr std::size_t kMaxOptionsSetBytes = std::size_t{1} << 20;

// Reads fileName into set: the set is replaced only when the whole file was read; on any
// error, and for a file larger than kMaxOptionsSetBytes, BrxError is thrown and set stays
// as it was.
void LoadOptionsSet(OptionsSet& set, const std::string& fileName);
// Writes set to fileName. Throws BrxError on a write error.
void SaveOptionsSet(const OptionsSet& set, const std::string& fileName);

}  // namespace brx
