#include "setup/uninstall/dirsweep.h"

#include "base/path_split.h"
#include "platform/file_probe.h"
#include "platform/folder_operations.h"
#include "platform/held_folder.h"
#include "platform/home_directory.h"
#include "setup/toolbox/manifest.h"
#include "setup/toolbox/setup_files.h"

namespace brx::setup {

namespace {

bool IsWithin(const std::string& inner, const std::string& outer) {
    return inner == outer || (inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 &&
                              (outer == "/" || inner[outer.size()] == '/'));
}

// Whether folder (a real path) holds one of the homes, by their real paths where they exist
// and else as they are spelled, folded.
bool HoldsAHome(const std::string& folder, const std::vector<std::string>& homes) {
    for (const std::string& home : homes) {
        if (home.empty()) continue;
        const std::string real = RealPath(home).value_or(AbsoluteNormalPath(home));
        if (IsWithin(real, folder)) return true;
    }
    return false;
}

// One folder of the walk: the folder it was found in (an index of the list) and how it was
// found there.
struct Found {
    std::size_t parent;
    HeldFolder::Entry entry;
};

// The folder folders[i], opened step by step from the held top folder as each step was listed.
HeldFolder Reopen(const HeldFolder& top, const std::vector<Found>& folders, std::size_t i) {
    if (i == 0) return top.Sub(".", top.Identity());
    return Reopen(top, folders, folders[i].parent).Sub(folders[i].entry.name, folders[i].entry.identity);
}

}  // namespace

std::vector<std::string> HomeFolders() { return {HomeDirectory(), AccountHomeDirectory()}; }

SweepResult SweepProgramFolder(const std::string& folder, const std::vector<std::string>& homes) {
    const std::string given(WithoutTrailingSlashes(folder));
    if (given.empty() || given[0] != '/' || !IsRealDirectory(given)) return SweepResult::Refused;
    const std::string real = RealPath(given).value_or("");
    if (real.empty() || real == "/" || HoldsAHome(real, homes)) return SweepResult::Refused;
    const HeldFolder top = HeldFolder::WithoutLinks(real);
    if (!top || !LoadManifest(top.Fd(), real)) return SweepResult::Refused;

    std::vector<Found> folders{{0, {".", true, top.Identity()}}};
    for (std::size_t i = 0; i < folders.size(); ++i) {
        const HeldFolder held = Reopen(top, folders, i);
        for (HeldFolder::Entry& entry : held.Entries()) {
            if (entry.isFolder)
                folders.push_back({i, std::move(entry)});
            else
                (void)held.RemoveEntry(entry.name);
        }
    }
    for (std::size_t i = folders.size() - 1; i > 0; --i)
        (void)Reopen(top, folders, folders[i].parent).RemoveFolder(folders[i].entry.name, folders[i].entry.identity);
    const std::string name = real.substr(real.find_last_of('/') + 1);
    const HeldFolder above = HeldFolder::WithoutLinks(ParentFolder(real));
    return above.RemoveFolder(name, top.Identity()) || !EntryExists(real) ? SweepResult::Removed
                                                                          : SweepResult::Incomplete;
}

}  // namespace brx::setup
