#pragma once
// The XDG base-directory variables ($XDG_CONFIG_HOME, $XDG_DATA_HOME, ...).
#include <string>

namespace brx {

// The variable's value when it holds an absolute path, else fallback: an empty or relative
// value is invalid and ignored, as the base-directory rules say.
std::string XdgBaseDir(const char* variable, const std::string& fallback);

}  // namespace brx
