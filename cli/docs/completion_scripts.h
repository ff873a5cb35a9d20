#pragma once
// The shell completions of brixtol-cli, from the option table: every option, the words of
// options with a few values, files for FILE arguments and operands, folders for DIR, the
// preset names for NAME.
#include <string>

namespace brx::cli {

std::string BashCompletion();
std::string ZshCompletion();
std::string FishCompletion();

}  // namespace brx::cli
