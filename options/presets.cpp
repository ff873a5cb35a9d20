/*
 * Maps preset names to .bxs files in one folder under the user's configuration directory, and
 * lists and deletes them. PresetNameProblem is the shared gate: listing leaves out files whose
 * names it refuses, and deletion stops before a path is built. PresetFile itself checks nothing,
 * so a caller must have put the name through that check first.
 */
#include "options/presets.h"

#include <algorithm>

#include "platform/dir_search.h"
#include "platform/folder_operations.h"
#include "platform/home_directory.h"
#include "platform/xdg_dirs.h"

namespace brx {

namespace {

constexpr std::string_view kSuffix = ".bxs";
// With the four bytes of kSuffix this makes 204, within the 255 that Linux file systems commonly
// allow.
constexpr std::size_t kLongestName = 200;

}  // namespace

std::string PresetsFolder() {
    return XdgBaseDir("XDG_CONFIG_HOME", HomeDirectory() + "/.config") + "/brixtol/presets";
}

std::string PresetNameProblem(const std::string& name) {
    if (name.empty()) return "a preset needs a name";
    if (name.size() > kLongestName) return "a preset's name has at most 200 bytes";
    if (name.front() == '.') return "a preset's name does not begin with '.'";
    for (const char c : name) {
        if (c == '/') return "a preset's name holds no '/'";
        // The cast matters where char is signed: the bytes of UTF-8 letters would be negative and
        // count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "a preset's name holds no control characters";
    }
    return {};
}

std::string PresetFile(const std::string& name) { return PresetsFolder() + "/" + name + std::string(kSuffix); }

std::vector<std::string> PresetNames() {
    std::vector<std::string> names;
    (void)ListDirectory(
        PresetsFolder(), "*.bxs",
        [&](const DirEntry& entry) {
            if (!entry.isRegular || !entry.name.ends_with(kSuffix)) return true;
            std::string name = entry.name.substr(0, entry.name.size() - kSuffix.size());
            if (PresetNameProblem(name).empty()) names.push_back(std::move(name));
            return true;
        },
        false);
    // Sorted by bytes, so "Zoo" comes before "apple".
    std::sort(names.begin(), names.end());
    return names;
}

OpResult DeletePreset(const std::string& name) {
    if (const std::string problem = PresetNameProblem(name); !problem.empty()) return OpResult::Fail(problem);
    if (!RemoveFile(PresetFile(name))) return OpResult::Fail("cannot remove the preset '" + name + "'");
    return OpResult::Ok();
}

}  // namespace brx
