#pragma once
// The list text file (.bxl): one full path per line, each ended by CR LF. Also the text the
// list windows put on and read from the clipboard.
#include <string>
#include <vector>

#include "filelist/brx_files.h"

namespace brx {

class UserInterface;

// Splits text into lines at CR LF, lone CR or lone LF; a final line break adds no empty
// line; nothing is trimmed.
std::vector<std::string> SplitListText(const std::string& text);
// Every entry's FullPath followed by CR LF.
std::string ListText(const TBrxFiles& files);

// Reads a whole list file into lines. Throws BrxError when it cannot be read.
std::vector<std::string> ReadListFile(const std::string& fileName);
// Gives every line of a list file to AddFile, in order; returns how many entries were added.
std::size_t LoadListFile(TBrxFiles& files, const std::string& fileName, UserInterface* ui);
// Writes the list (created anew or truncated). Throws BrxError on a write error.
void SaveListFile(const TBrxFiles& files, const std::string& fileName, UserInterface* ui);

}  // namespace brx
