/*
 * Stores a boolean as a DWORD of 1 or 0 and reads any non-zero DWORD as true.
 */
#include "settings/stored_settings.h"

namespace brx {

bool ReadDontPrettyPath(const Registry& reg) {
    return reg.ReadDword(kExplorerAdvancedKey, kValDontPrettyPath).value_or(0) != 0;
}

void WriteDontPrettyPath(Registry& reg, bool trueCase) {
    reg.WriteDword(kExplorerAdvancedKey, kValDontPrettyPath, trueCase ? 1 : 0);
}

}  // namespace brx
