#pragma once
// The list text file (.bxl): one full path per line, each ended by CR LF. Also the text the
// list windows put on and read from the clipboard.
#include <cstddef>
#include <string>
#include <vector>

#include "filelist/brx_files.h"

namespace brx {

class UserInterface;

// Splits text into lines at CR LF, lone CR or lone LF; a final line break adds no empty
// line; nothing is trimmed.
std::vector<std::string> SplitListText(const std::string& text);
// The positions in [begin, end) of the entries that no list file can hold: a CR or LF in the
// path would read back as other names, a NUL as a name cut short.
std::vector<std::size_t> UnwritableEntries(const TBrxFiles& files, std::size_t begin, std::size_t end);
// The FullPath and CR LF of every entry in [begin, end) (the clipboard text). Throws BrxError
// naming the entries that no list file can hold, if there are any.
std::string ListText(const TBrxFiles& files, std::size_t begin, std::size_t end);

// The largest list file read: a million entries of long paths take a tenth of it. A larger
// file is refused before it fills the memory (a list is read whole).
inline constexpr std::size_t kMaxListFileBytes = std::size_t{1} << 30;

// Reads a whole list file into lines. Throws BrxError when it cannot be read or is larger
// than kMaxListFileBytes.
std::vector<std::string> ReadListFile(const std::string& fileName);
// Gives every line of a list file to AddFile, in order; returns how many entries were added.
// A line holding a NUL names no file and adds nothing, like a line of a vanished file.
std::size_t LoadListFile(TBrxFiles& files, const std::string& fileName, UserInterface* ui);
// Writes the list (created anew or truncated). Throws BrxError on a write error, and before
// touching the file when an entry cannot be written (see UnwritableEntries).
void SaveListFile(const TBrxFiles& files, const std::string& fileName, UserInterface* ui);

}  // namespace brx
