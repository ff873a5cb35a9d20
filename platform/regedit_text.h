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
// The name with its ASCII letters lowered: equal for names that are the same.
std::string FoldedRegName(const std::string& name);

// Builds the text key by key: Key, then the values of that key, and Text at the end. Every
// line it writes reads back by ParseRegedit to the same key and value, given a key path of at
// most kMaxKeyDepth levels whose names hold no LF (a key line cannot carry one).
class RegeditWriter {
public:
    explicit RegeditWriter(const std::string& hive);
    void Key(const std::string& path);  // "" for the hive itself
    void Value(const RegNamedValue& value);
    std::string Text() &&;

private:
    std::string hive_;
    std::string out_;
};

struct [[nodiscard]] RegeditParse {
    std::vector<RegKey> keys;  // everything that could be read, in file order
    std::size_t problems = 0;  // lines that could not be read
    std::string firstProblem;  // "line N: what", empty when problems is 0
};

// A key of more levels than this cannot be read, as in the Windows registry: it is counted
// as a problem and skipped with its values. Every level below the hive is a key of its own,
// so the depth also bounds what one key line can make of memory and of the next saved file.
constexpr std::size_t kMaxKeyDepth = 512;

// Reads text written by RegeditWriter (or by hand): any line wrapping of hex lists, LF or
// CR LF. A line that cannot be read is skipped and counted; reading goes on after it.
// Takes time in proportion to the text; nothing in it recurses.
RegeditParse ParseRegedit(const std::string& text, const std::string& hive);

}  // namespace brx
