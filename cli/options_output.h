#pragma once
// --show-options: every field of an options set, one "name: value" line each.
#include <string>

#include "options/options_record.h"

namespace brx::cli {

std::string FormatOptionsSet(const OptionsSet& set);

}  // namespace brx::cli
