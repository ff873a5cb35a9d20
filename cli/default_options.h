#pragma once
// The default options set as the windowed program loads it from the registry store at its
// start. brixtol-cli reads the store and never writes it.
#include "options/options_record.h"
#include "settings/stored_settings.h"

namespace brx::cli {

// The default set and the preferences.
StoredSettings LoadDefaultSettings();

}  // namespace brx::cli
