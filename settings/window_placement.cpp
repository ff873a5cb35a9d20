/*
 * Copies window placements to and from their stored bytes. The length field is set to the record's
 * own size in both directions, whatever the stored bytes or the caller had there.
 */
#include <cstring>

#include "settings/stored_settings.h"

namespace brx {

std::optional<WINDOWPLACEMENT> ReadPlacement(const Registry& reg, const std::string& valueName) {
    auto bytes = reg.ReadBinary(kSettingsKey, valueName);
    if (!bytes || bytes->size() != sizeof(WINDOWPLACEMENT)) return std::nullopt;
    WINDOWPLACEMENT wp;
    std::memcpy(&wp, bytes->data(), sizeof wp);
    wp.length = sizeof wp;
    return wp;
}

void WritePlacement(Registry& reg, const std::string& valueName, const WINDOWPLACEMENT& wp) {
    WINDOWPLACEMENT stored = wp;
    stored.length = sizeof stored;
    reg.WriteBinary(kSettingsKey, valueName, std::string(reinterpret_cast<const char*>(&stored), sizeof stored));
}

}  // namespace brx
