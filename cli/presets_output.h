#pragma once
// The presets as brixtol-cli names and lists them (options/presets.h).
#include <ostream>
#include <string>

namespace brx::cli {

// The file of the preset name; throws CliError naming option for a name no preset can have.
std::string PresetFileOrThrow(const std::string& option, const std::string& name);

// The names of the presets, one a line.
void WritePresetNames(std::ostream& out);

}  // namespace brx::cli
