/*
 * Moves the default options, preference bits and filter list between a Registry and
 * StoredSettings, and prepares the settings key at start-up. Loading starts from defaults and
 * overlays each stored value that fits; storing writes the values back and rebuilds the filter
 * list. In the windowed program PrepareSettingsKey has to run before LoadSettings, so that a first
 * run loads from a key already reset.
 */
#include "settings/stored_settings.h"

#include <cstring>

#include "platform/file_probe.h"

namespace brx {

namespace {

// The record's memory layout is the stored format: a change to its size makes LoadSettings ignore
// heads stored earlier.
std::string HeadBytes(const TOptionsRecord& head) {
    return std::string(reinterpret_cast<const char*>(&head), sizeof head);
}

}  // namespace

StoredSettings LoadSettings(const Registry& reg) {
    StoredSettings s;
    OptionsSet& d = s.Defaults;
    d.Options = DefaultOptionsRecord();
    if (auto head = reg.ReadBinary(kSettingsKey, kValOptions); head && head->size() == sizeof d.Options)
        std::memcpy(&d.Options, head->data(), sizeof d.Options);

    auto text = [&](const char* name) { return reg.ReadString(kSettingsKey, name).value_or(""); };
    d.Name = text(kValName);
    d.Ext = text(kValExt);
    d.Path = text(kValPath);
    d.AddFiles = text(kValAddFiles);
    d.DateString = text(kValDateString);

    // "Columns" wins over the head's own last byte.
    d.Options.Columns = static_cast<std::uint8_t>(reg.ReadDword(kSettingsKey, kValColumns).value_or(0) & 0xFF);

    if (auto prefs = reg.ReadBinary(kSettingsKey, kValPreferences); prefs && prefs->size() == 1)
        s.PrefFlags = static_cast<std::uint8_t>((*prefs)[0]);

    // The names of the filter values mean nothing: the data, in enumeration order, is the list.
    for (const std::string& name : reg.ValueNames(kFiltersKey))
        if (auto mask = reg.ReadString(kFiltersKey, name)) d.Filters.push_back(std::move(*mask));
    return s;
}

void FirstRunReset(Registry& reg) {
    for (const std::string& name : reg.ValueNames(kFiltersKey)) reg.DeleteValue(kFiltersKey, name);
    reg.CreateKey(kFiltersKey);
    for (const std::string& name : reg.ValueNames(kSettingsKey)) reg.DeleteValue(kSettingsKey, name);
}

bool PrepareSettingsKey(Registry& reg, const std::string& appPath) {
    reg.CreateKey(kSettingsKey);
    // A missing "Version" compares unequal, so a store without one is not taken for a first run.
    bool firstRun = reg.ReadString(kSettingsKey, kValVersion) == kVersionInstalled;
    if (firstRun) {
        // The reset has to come first, as it deletes every value of the key, "AppPath" and
        // "Version" included. Writing the new version is what keeps the next start from resetting
        // again.
        FirstRunReset(reg);
        reg.WriteString(kSettingsKey, kValAppPath, appPath);
        reg.WriteString(kSettingsKey, kValVersion, kVersionCurrent);
        reg.DeleteValue(kSettingsKey, kValOptions);
    }
    reg.CreateKey(kFiltersKey);
    return firstRun;
}

bool RefreshAppPath(Registry& reg, const std::string& appPath) {
    const std::optional<std::string> stored = reg.ReadString(kSettingsKey, kValAppPath);
    if (stored && !stored->empty()) {
        const std::string folder = stored->back() == '/' ? *stored : *stored + "/";
        // A stored folder that still holds the program is kept even when it differs from appPath.
        // "/opt/x" is probed as "/opt/x/brixtol".
        if (IsExecutableFile(folder + "brixtol")) return false;
    }
    reg.WriteString(kSettingsKey, kValAppPath, appPath);
    return true;
}

void StoreSettings(Registry& reg, const StoredSettings& settings, const WINDOWPLACEMENT* mainWinPos) {
    const OptionsSet& d = settings.Defaults;
    reg.CreateKey(kSettingsKey);
    // Without a placement, the one stored earlier stays as it is.
    if (mainWinPos) WritePlacement(reg, kValMainWinPos, *mainWinPos);
    reg.WriteBinary(kSettingsKey, kValOptions, HeadBytes(d.Options));
    reg.WriteString(kSettingsKey, kValName, d.Name);
    reg.WriteString(kSettingsKey, kValExt, d.Ext);
    reg.WriteString(kSettingsKey, kValPath, d.Path);
    reg.WriteString(kSettingsKey, kValAddFiles, d.AddFiles);
    reg.WriteString(kSettingsKey, kValDateString, d.DateString);
    // Needed although the head holds the same byte: LoadSettings takes the column count from this
    // value alone and reads 0 when it is missing.
    reg.WriteDword(kSettingsKey, kValColumns, d.Options.Columns);
    reg.WriteBinary(kSettingsKey, kValPreferences, std::string(1, static_cast<char>(settings.PrefFlags)));

    reg.CreateKey(kFiltersKey);
    // Old names must go first: with five filters stored and three now, "3" and "4" would otherwise
    // survive and be loaded again.
    for (const std::string& name : reg.ValueNames(kFiltersKey)) reg.DeleteValue(kFiltersKey, name);
    for (std::size_t i = 0; i < d.Filters.size(); ++i)
        reg.WriteString(kFiltersKey, std::to_string(i), d.Filters[i]);
}

}  // namespace brx
