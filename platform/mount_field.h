#pragma once
// A field of the mount table (/proc/self/mountinfo) as it stands on disk: the table writes
// space, tab, newline and backslash as a backslash and three octal digits.
#include <string>
#include <string_view>

namespace brx {

std::string UnescapedMountField(std::string_view field);

}  // namespace brx
