#include "cli/default_options.h"

#include <iostream>

#include "settings/stored_settings.h"
#include "platform/registry.h"

namespace brx::cli {

StoredSettings LoadDefaultSettings() {
    Registry reg;
    if (const OpResult loaded = reg.Load(); !loaded)
        std::cerr << "brixtol-cli: warning: settings store: " << loaded.error << '\n';
    // Right after an installation the first start clears every stored value, so the
    // defaults are what that start would load.
    if (reg.ReadString(kSettingsKey, kValVersion) == std::string(kVersionInstalled))
        return LoadSettings(Registry{});
    return LoadSettings(reg);
}

}  // namespace brx::cli
