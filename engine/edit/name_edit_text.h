#pragma once
// Renaming by editing names as text: the lines of a file list as the user edits them, one
// per entry in list order, and the new full name each edited line stands for. Pure text
// work; nothing on disk.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "filelist/brx_files.h"
#include "platform/user_interface.h"

namespace brx {

// Which parts of a name a line holds (EditChoice of the options set).
enum EditPartCode : std::uint8_t {
    epName = 0,            // "Filename only": the base name
    epNameExt = 1,         // "Filename and extension": the file name
    epPathName = 2,        // "Filename and path": directory, '/', base name
    epPathNameExt = 3,     // "Filename, extension and path": the full path
};
inline constexpr std::uint8_t kEditPartsCount = 4;

// The line of one entry. A file without extension shows without a final dot: on Linux
// "name." would name another file.
std::string EditLine(const TBrxFile& entry, std::uint8_t parts);

// Every entry's line, each ended by a line feed. Lets pending messages run after every
// tenth entry (ui may be null).
std::string BuildEditText(const TBrxFiles& files, std::uint8_t parts, UserInterface* ui);

// The lines of an edited text: ended by CR LF, LF or a lone CR; a line break at the very end
// makes no extra empty line.
std::vector<std::string> SplitEditedLines(std::string_view text);

// The new full path a line stands for, or why the line names no file: an empty name, "."
// or "..", a '/' in a line that holds only a name, or a line with path that is no absolute
// path. With a reason the file keeps its name.
struct EditedName {
    std::string NewPath;
    std::string Refusal;  // empty when NewPath is usable
};
EditedName NewPathFromLine(const TBrxFile& entry, std::uint8_t parts, const std::string& line);

// Title case of a selection: lower case, then upper case for the first character and for
// every character after one of the 20 separators (line feed, space and
// ! # % & ( ) * + , - . : ; = ? \ ^ _). Only ASCII letters change.
std::string TitleCaseText(std::string_view text);

}  // namespace brx
