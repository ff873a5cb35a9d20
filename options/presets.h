#pragma once
// Presets: options sets kept by name, one .bxs file each in $XDG_CONFIG_HOME/brixtol/presets
// (~/.config/brixtol/presets/NAME.bxs), shared by brixtol, brixtol-cli and brxtole.
#include <string>
#include <vector>

#include "platform/error.h"

namespace brx {

std::string PresetsFolder();

// Empty when name can name a preset; else why not. A name is one file name of its own:
// not empty, no '/', not beginning with '.', no control characters, at most 200 bytes.
std::string PresetNameProblem(const std::string& name);

// The file of a preset; name must be one PresetNameProblem accepts.
std::string PresetFile(const std::string& name);

// The names of the presets there are, sorted; none when the folder is missing.
std::vector<std::string> PresetNames();

OpResult DeletePreset(const std::string& name);

}  // namespace brx
