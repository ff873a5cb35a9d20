#pragma once
// One file of a file list: a snapshot taken when the file was added.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/compact_text.h"
#include "base/shared_text.h"
#include "platform/file_probe.h"
#include "platform/filetime.h"

namespace brx {

// A million entries are held at once: the fields are ordered so that none pads another, and
// the folder and the extension are shared by the entries that have the same, and a short
// name is held in place.
struct TBrxFile {
    SharedText Dir;         // keeps its case; no final '/', except the root "/" itself
    CompactText BaseName;   // the name without its last extension
    SharedText Extension;   // without its dot; empty when the name has no dot
    std::uint64_t Size = 0;  // all 64 bits
    std::uint32_t Attributes = 0;
    bool Busy = false;  // existed but could not be opened when added: numbers are 0
    FILETIME Created = 0;  // UTC, as the file system reports them
    FILETIME Accessed = 0;
    FILETIME Written = 0;
    // Which file the entry named when it was added (unknown for entries made otherwise, and
    // after a copy, whose entry names the new file).
    FileIdentity Identity;

    // BaseName when Extension is empty, else BaseName + "." + Extension.
    std::string FileName() const;
    // Dir + "/" + FileName(), without a doubled '/' for files in the root.
    std::string FullPath() const;
};

// Joins a directory and a base name and extension the way every path of the system is
// formed (no dot for an empty extension, no "//" after the root).
std::string JoinFileName(std::string_view baseName, std::string_view extension);
std::string JoinPath(const std::string& dir, const std::string& fileName);
// The same file name and path written into out, whose room a loop keeps from call to call.
void AssignFileName(std::string& out, std::string_view baseName, std::string_view extension);
void AssignPath(std::string& out, std::string_view dir, std::string_view baseName, std::string_view extension);
// True when path is exactly the path JoinPath(dir, JoinFileName(baseName, extension)) forms,
// without forming it.
bool HasPath(std::string_view dir, std::string_view baseName, std::string_view extension, std::string_view path);

}  // namespace brx
