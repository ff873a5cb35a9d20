#pragma once
// The REGEDIT4 text form of one hive: "REGEDIT4", a blank line, then every key as
// "[HIVE\path]" followed by its values and a blank line. Lines end in CR LF.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace brx {

// Key and value names are the same when they differ only in the case of ASCII letters.
bool SameRegName(const std::string& a, const std::string& b);

std::string FormatRegedit(const std::string& hive, const std::vector<RegKey>& keys);

struct [[nodiscard]] RegeditParse {
    std::vector<RegKey> keys;  // everything that could be read, in file order
    std::size_t problems = 0;  // lines that could not be read
    std::string firstProblem;  // "line N: what", empty when problems is 0
};

// Reads text written by FormatRegedit (or by hand): any line wrapping of hex lists, LF or
// CR LF. A line that cannot be read is skipped and counted; reading goes on after it.
RegeditParse ParseRegedit(const std::string& text, const std::string& hive);

}  // namespace brx
