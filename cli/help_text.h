#pragma once
// The texts of --help and --version.
#include <string>

namespace brx::cli {

std::string HelpText();
std::string VersionText();

}  // namespace brx::cli
