#pragma once
// The manual page brixtol-cli(1), in roff (man macros), from the option table.
#include <string>

namespace brx::cli {

std::string ManPage();

}  // namespace brx::cli
