/*
 * Converts the column layout between its nine packed words and their stored bytes, and vets what
 * comes back from the registry. A read passes the size check, then the validity check, and ends in
 * the default layout when either refuses. Writing does not validate, so an invalid layout can be
 * stored and is dropped by the next read.
 */
#include <cstring>

#include "settings/stored_settings.h"

namespace brx {

bool IsValidColumnLayout(const ColumnLayoutWords& layout) {
    unsigned seen = 0;
    bool hiddenSeen = false;
    for (std::uint32_t word : layout) {
        std::uint8_t id = ColumnId(word);
        // The range check must come before the shift, since an id of 32 or more would shift past
        // the width of unsigned. Nine different ids below nine also mean that none is missing.
        if (id >= kColumnCount || (seen & (1u << id))) return false;
        seen |= 1u << id;
        if (!ColumnShown(word))
            hiddenSeen = true;
        else if (hiddenSeen)
            return false;  // shown columns come first
    }
    // With shown words first, a hidden word at position 0 means that all nine are hidden.
    return ColumnShown(layout[0]);  // the last shown column can never be hidden
}

std::size_t ShownColumnCount(const ColumnLayoutWords& layout) {
    std::size_t n = 0;
    while (n < layout.size() && ColumnShown(layout[n])) ++n;
    return n;
}

ColumnLayoutWords DefaultColumnLayout(const ColumnWidths& defaultWidths) {
    ColumnLayoutWords layout;
    for (std::uint8_t id = 0; id < kColumnCount; ++id) layout[id] = ColumnWord(id, true, defaultWidths[id]);
    return layout;
}

std::string EncodeColumnLayout(const ColumnLayoutWords& layout) {
    std::string bytes(sizeof layout, '\0');  // words are little-endian like the machine
    std::memcpy(bytes.data(), layout.data(), sizeof layout);
    return bytes;
}

std::optional<ColumnLayoutWords> DecodeColumnLayout(const std::string& bytes) {
    ColumnLayoutWords layout;
    if (bytes.size() != sizeof layout) return std::nullopt;
    std::memcpy(layout.data(), bytes.data(), sizeof layout);
    if (!IsValidColumnLayout(layout)) return std::nullopt;
    return layout;
}

std::optional<ColumnLayoutWords> ReadStoredColumnLayout(const Registry& reg) {
    if (auto bytes = reg.ReadBinary(kSettingsKey, kValColLayout)) return DecodeColumnLayout(*bytes);
    return std::nullopt;
}

ColumnLayoutWords ReadColumnLayout(const Registry& reg, const ColumnWidths& defaultWidths) {
    if (auto layout = ReadStoredColumnLayout(reg)) return *layout;
    return DefaultColumnLayout(defaultWidths);
}

void WriteColumnLayout(Registry& reg, const ColumnLayoutWords& layout) {
    reg.WriteBinary(kSettingsKey, kValColLayout, EncodeColumnLayout(layout));
}

}  // namespace brx
